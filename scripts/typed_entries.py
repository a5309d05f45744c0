#!/usr/bin/env python3
"""Writes the commands for typed appointments, reminders, tasks and series.

People type the parts of an entry in whatever order comes to mind: "morgen 10 Uhr
Zahnarzt", "Zahnarzt 10 Uhr morgen", "10 Uhr: Zahnarzt, morgen". This script knows the
parts (a day, a time of day, a span of hours, a title, a keyword such as "erinnere mich",
a repetition) with every way each is written, and the entries made of them; it writes one
command per entry and order of its parts into the marked sections of data/Commands.obc,
and the title block data/Titel.obc. A form added to a part here works in every order.

A length ("für 90 Minuten", "2 Stunden lang", "45 Minuten") may stand anywhere in a
sentence. It is not one more part in every order: the commands of the section "Dauer" take
it out wherever it stands and read the rest of the sentence with the block data/Dauer.obc,
which holds the entries with a time of day once more, each with the length in front.

Shapes that only a sentence nobody else reads can have (a title split by the day and time, a
series from or until a day) are in the block data/Zuletzt.obc: the section "Zuletzt" hands
it such a sentence after every other command of data/Commands.obc has passed it by, so that
their many ways of splitting a sentence cost nothing to the sentences read before.

    scripts/typed_entries.py           rewrites the sections and data/Titel.obc
    scripts/typed_entries.py --check   only compares; exits 1 and shows what differs

The written files are checked in; a test runs --check.
"""
import difflib
import itertools
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
COMMANDS = ROOT / "data" / "Commands.obc"
TITLE_FILE = ROOT / "data" / "Titel.obc"
LENGTH_FILE = ROOT / "data" / "Dauer.obc"
LAST_FILE = ROOT / "data" / "Zuletzt.obc"
SCRIPT = "scripts/typed_entries.py"

# Placeholders of the parts: the same number wherever the part stands.
# TITLE_REST: the words of a title after the day or time ("Zug morgen 8:15 nach Hamburg").
DATE, TIME, TITLE, END_DATE, END_TIME, RULE, LENGTH, MINUTE, TITLE_REST = (
    "%1", "%2", "%3", "%4", "%5", "%6", "%7", "%8", "%9")
PLACEHOLDERS = (DATE, TIME, TITLE, END_DATE, END_TIME, RULE, LENGTH, MINUTE, TITLE_REST)


class Fragment:
    """One way of writing a part: its syntax text and what it gives.

    values: the fields the part fills ("date", "time", "end_date", "end", "rule", "due").
    checks: templates that must succeed before the command is taken.
    guards: check lines run before them, cheaper tests that spare a block's work.
    """

    def __init__(self, text, checks=(), guards=(), **values):
        self.text = text
        self.values = values
        self.checks = list(checks)
        self.guards = list(guards)  # cheap check lines that go first


def date_fragment(text, arg):
    expr = f"%<date.obc|{arg}%>"
    return Fragment(text, [expr], date=expr)


def time_fragment(text, arg, guards=()):
    expr = f"%<time.obc|{arg}%>"
    return Fragment(text, [expr], guards, time=expr)


def span_fragment(text):
    start, end = f"%<time.obc|um {TIME}%>", f"%<time.obc|um {END_TIME}%>"
    return Fragment(text, [start, end], time=start, end=end)


# ---- The parts ----------------------------------------------------------------------------

# A day: everything "date.obc" reads.
DAY = [date_fragment(DATE, DATE)]
# A task's day may also be given "für morgen".
TASK_DAY = DAY + [date_fragment(f"für {DATE}", DATE)]

# A time of day: everything "time.obc" reads.
TIME_ANY = [time_fragment(TIME, TIME)]
# Right after a title, where the title could as well go on, only a time that looks like one:
# "um 9", "9 Uhr", "7:45".
TIME_CLOCK = [
    time_fragment(f"um {TIME}", f"um {TIME}"),
    time_fragment(f"gegen {TIME}", f"gegen {TIME}"),
    time_fragment(f"ab {TIME}", f"ab {TIME}"),
    time_fragment(f"{TIME} uhr", f"{TIME} uhr"),
    # Hours and minutes are one word each ("7:45", not "2027 7:45 Lesung").
    time_fragment(f"{TIME}:{MINUTE}", f"{TIME}:{MINUTE}", [f"withoutspaces\t{TIME}{MINUTE}"]),
    time_fragment(f"{TIME}:{MINUTE} uhr", f"{TIME}:{MINUTE} uhr", [f"withoutspaces\t{TIME}{MINUTE}"]),
]

# A span of hours. The short forms without "von" or "Uhr" only right after a day.
SPAN_CLEAR = [span_fragment(t) for t in (
    f"von {TIME} bis {END_TIME}", f"von {TIME} bis {END_TIME} uhr", f"von {TIME}-{END_TIME} uhr",
    f"von {TIME} - {END_TIME} uhr", f"von {TIME}–{END_TIME} uhr", f"{TIME}-{END_TIME} uhr",
    f"{TIME} - {END_TIME} uhr", f"{TIME}–{END_TIME} uhr", f"zwischen {TIME} und {END_TIME}",
    f"zwischen {TIME} und {END_TIME} uhr", f"{TIME} bis {END_TIME} uhr", f"um {TIME} bis {END_TIME} uhr")]
SPAN_SHORT = [span_fragment(t) for t in (
    f"{TIME}-{END_TIME}", f"{TIME}–{END_TIME}", f"{TIME} bis {END_TIME}", f"von {TIME}-{END_TIME}")]

# Several days, all day: "22.-24.12.", "Do-Sa", "vom 3.8. bis 14.8.", "Montag - Freitag".
# Its first day may be today: a weekday counts from today ("Mi-Fr" on a Wednesday starts
# today), unlike a weekday alone, which is the next one.
DASHES = ["-", " - ", "–"]
RANGE_FIRST = f"%<TimeParts.obc|beginn {DATE}%>"


def range_fragment(text):
    end = f"%<date.obc|{END_DATE}%>"
    # The end first: it is the cheaper check (no first-day block in between) and fails as often.
    return Fragment(text, [end, RANGE_FIRST], date=RANGE_FIRST, end_date=end)


RANGE = [range_fragment(f"{lead}{DATE}{sep}{END_DATE}")
         for lead in ("", "vom ") for sep in DASHES + [" bis ", " bis zum "]]
RANGE += [range_fragment(f"von {DATE} bis {END_DATE}")]


# A number of whole days from a day on, all day: "2 Wochen ab Montag", "ab 21.12. für 3 Tage",
# "17.12. zwei Wochen". The end is the length ("+2w"), which the calendar counts from the
# start: the last day is the one before the length has passed.
def days_fragment(text):
    first, length = f"%<date.obc|{DATE}%>", f"%<TimeParts.obc|rel {LENGTH}%>"
    # The length first: it is the cheaper check and fails on most splits.
    return Fragment(text, [length, first], date=first, end_date=length)


DAYS_FROM = [days_fragment(t) for t in (
    f"{LENGTH} ab {DATE}", f"für {LENGTH} ab {DATE}", f"ab {DATE} für {LENGTH}", f"ab {DATE} {LENGTH}",
    f"{DATE} für {LENGTH}")]
# Only a sentence with one of these holds a number of days.
DAYS_WORDS = ["tage", "woche", "monat"]


# From a day and time to another: "vom 15.1. 8 Uhr bis 17.1. 18 Uhr", "22.12. 10 Uhr - 24.12. 16 Uhr".
def timed_range_fragment(text):
    values = {"date": f"%<date.obc|{DATE}%>", "time": f"%<time.obc|{TIME}%>", "end_date": f"%<date.obc|{END_DATE}%>",
              "end": f"%<time.obc|{END_TIME}%>"}
    return Fragment(text, list(values.values()), **values)


TIMED_RANGE = [timed_range_fragment(f"{lead}{DATE} {TIME}{sep}{END_DATE} {END_TIME}")
               for lead in ("", "vom ", "von ") for sep in (" bis ", " - ")]
TIMED_RANGE += [timed_range_fragment(f"vom {DATE} um {TIME} bis {END_DATE} um {END_TIME}")]

# How long an appointment lasts: "für 90 Minuten", "2 Stunden lang", "eine halbe Stunde",
# "45 Minuten". Without "für" or "lang" the unit is written out. Each form with the text that
# "TimeParts.obc" reads as the length ("dauer ...").
# A form with its unit weighs more than one without, so "für 90 Minuten" is taken whole.
# "Std." and "Min." keep their full stops inside a sentence ("2 Std. 15 Min. Klausur").
LENGTH_SPANS = [f"{LENGTH} {u}" for u in ("minuten", "min", "min.", "stunden", "stunde", "std", "std.")] + [
    "eine halbe stunde"]
# Written as one word with its number: "eine Viertelstunde", "eine Dreiviertelstunde", "1h". After "für"
# or before "lang" the forms above take them already.
LENGTH_WORDS_GLUED = [f"{LENGTH}stunde", f"{LENGTH}h"]
LENGTH_FORMS = [(f"für {LENGTH}", LENGTH), (f"{LENGTH} lang", LENGTH)] + [
    (form.format(span), span) for span in LENGTH_SPANS for form in ("für {}", "{} lang", "{}")] + [
    (span, span) for span in LENGTH_WORDS_GLUED]
# Only a sentence with one of these holds a length.
LENGTH_WORDS = ["min", "stunde", "std"] + [f"{d}h" for d in range(10)]
# The rest of the sentence follows the length in what the block "Dauer.obc" is given.
LENGTH_SEPARATOR = " | "
LENGTH_EXPR = f"%<TimeParts.obc|dauer {LENGTH}%>"


# A repetition: everything "Serial.obc" reads.
RULE_ANY = [Fragment(RULE, [f"%<Serial.obc|{RULE}%>"], rule=f"%<Serial.obc|{RULE}%>")]

# A repetition from a day on: "ab 11.1. jeden Montag", "jeden Montag ab 11.1.": the series' first day.
RULE_FROM = [Fragment(t, [f"%<Serial.obc|{RULE}%>", f"%<date.obc|{DATE}%>"], rule=f"%<Serial.obc|{RULE}%>",
                      date=f"%<date.obc|{DATE}%>")
             for t in (f"ab {DATE} {RULE}", f"{RULE} ab {DATE}")]
# A repetition between its first and its last day: "ab 7.1. bis 25.3. donnerstags", "jeden Montag ab
# 11.1. bis 22.3.". The last day has its month ("bis" and a number alone may be an hour).
RULE_BETWEEN = [Fragment(t, [f"%<TimeParts.obc|bisdatum {END_DATE}%>", f"%<Serial.obc|{RULE}%>",
                             f"%<date.obc|{DATE}%>", f"%<date.obc|{END_DATE}%>"],
                         rule=f"%<Serial.obc|{RULE}%>", date=f"%<date.obc|{DATE}%>",
                         series_end=f"%<date.obc|{END_DATE}%>")
                for t in (f"ab {DATE} bis {END_DATE} {RULE}", f"{RULE} ab {DATE} bis {END_DATE}")]
# A series' hour and its last day: "19 Uhr bis 18.2." ("bis" and a day with its month is never a
# time of day here).
TIME_UNTIL = [Fragment(t, [f"%<TimeParts.obc|bisdatum {END_DATE}%>", f"%<time.obc|{TIME}%>",
                           f"%<date.obc|{END_DATE}%>"], time=f"%<time.obc|{TIME}%>",
                       series_end=f"%<date.obc|{END_DATE}%>")
              for t in (f"{TIME} bis {END_DATE}", f"{TIME} bis zum {END_DATE}")]

# Every day at a part of the day: "jeden Abend um 9" is 21:00.
def daypart(words, part, alone):
    out = []
    for w in words:
        out.append(Fragment(f"{w} um {TIME}", [f"%<time.obc|{part} um {TIME}%>"], rule="1;1",
                            time=f"%<time.obc|{part} um {TIME}%>"))
        out.append(Fragment(f"{w} {TIME}", [f"%<time.obc|{part} um {TIME}%>"], rule="1;1",
                            time=f"%<time.obc|{part} um {TIME}%>"))
    out += [Fragment(w, rule="1;1", time=alone) for w in words]
    return out


DAYPART = (daypart(["jeden abend", "allabendlich"], "abend", "19:0:0") +
           daypart(["jeden morgen", "jeden früh", "allmorgendlich"], "morgens", "8:0:0") +
           daypart(["jeden nachmittag"], "nachmittags", "15:0:0"))

# Task due dates: "bis Freitag", "bis zum 20.", "bis Freitag 16 Uhr" (the day counts).
DUE = [Fragment(t, [f"%<date.obc|{DATE}%>"], due=f"%<date.obc|{DATE}%>") for t in (
    f"bis {DATE}", f"bis zum {DATE}", f"bis {DATE} erledigen", f"bis {DATE} fertig machen")]
DUE += [Fragment(t, [f"%<date.obc|{DATE}%>", f"%<time.obc|{TIME}%>"], due=f"%<date.obc|{DATE}%>") for t in (
    f"bis {DATE} {TIME}", f"bis zum {DATE} {TIME}")]
# "bis zum 20." at the end of the line, where the line's full stop was taken off: the number
# alone is the day.
DUE += [Fragment(f"bis zum {DATE}", [f"%<date.obc|{DATE}.%>"], due=f"%<date.obc|{DATE}.%>")]
# "bis 17 Uhr": due today; only after a keyword ("todo Strom ablesen bis 17 Uhr").
DUE_TODAY = [Fragment(f"bis {TIME}", [f"%<time.obc|{TIME}%>"], due="tdy")]

# A colon after a keyword ("Erinnerung: …", "todo: …") reads as if it were not there.
REMIND_WORDS = ["erinnere mich", "erinner mich", "erinnerung"]
# Words before a number that is no day ("Version 4.2", "Kapitel 2.3"), for a reminder's text.
REMINDER_NUMBER_NOUNS = ["version", "kapitel", "modul", "raum", "zimmer", "seite", "lektion", "nr.", "nummer",
                         "gleis", "blatt", "abschnitt", "teil", "übung"]
TASK_WORDS = ["aufgabe", "neue aufgabe", "todo", "to do", "to-do"]
APPOINTMENT_WORDS = ["termin", "neuer termin"]

# A series is only tried on a sentence with one of these words.
SERIES_WORDS = ["jede", "alle", "täglich", "taeglich", "werktag", "wöchentlich", "woechentlich", "monatlich",
                "jährlich", "jaehrlich", "montags", "dienstags", "mittwochs", "donnerstags", "freitags",
                "samstags", "sonntags", "wochenend", "im monat", "im jahr", "am letzten", "am ersten",
                "monatsende"]

# "Mo-Fr 6:30": a series on working days, read only with a time of day or a span of hours (all day it
# is a span of days, read before).
WORKDAY_WORDS = ["mo-fr", "mo - fr", "mo–fr", "mo.-fr.", "mo bis fr", "montag-freitag", "montag - freitag",
                 "montag bis freitag"]

# What a title may not end with when another part follows it: words that belong to that
# part ("Zahnarzt am" + "Freitag", "Physio übernächste Woche" + "Dienstag"). A weekday without
# its dot and "morgen" are left to the title check, which knows them for a name after "mit",
# "bei", "Herrn" ... ("Anruf bei Herrn Sonntag" + "Freitag", "Meeting mit Frau Morgen" + "morgen").
WEEKDAYS = ["montag", "dienstag", "mittwoch", "donnerstag", "freitag", "samstag", "sonnabend", "sonntag"]
SHORT_WEEKDAYS = ["mo", "di", "mi", "do", "fr", "sa", "so"]
WEEKDAY_WORDS = WEEKDAYS + [d + "," for d in WEEKDAYS] + SHORT_WEEKDAYS
TITLE_ENDS = {
    "datum": ["am", "an", "den", "vom", "von", "ab", "bis", "im", "zu", "zum", "nächsten", "nächste", "nächster", "kommenden",
              "kommende", "diesen", "diese", "dieser", "übernächsten", "übernächste", "naechsten", "naechste",
              "uebernaechsten", "uebernaechste", "woche", "monat", "heute", "übermorgen", "uebermorgen"]
             + [d + "." for d in SHORT_WEEKDAYS]
             + ["jeden", "jede", "jedes", "alle"],
    "zeit": ["um", "ab", "bis", "gegen", "ca.", "etwa", "heute", "übermorgen", "früh", "morgens",
             "vormittags", "vormittag", "mittags", "mittag", "nachmittags", "nachmittag", "abends", "abend",
             "nachts", "am", "der", "zu", "zum", "vom", "den"],
    "spanne": ["von", "vom", "am", "um", "ab", "zwischen", "heute", "übermorgen"],
    "serie": ["jeden", "jede", "jedes", "alle", "am", "im", "und", "bis", "von", "woche", "wochen", "tag", "tage",
              "monat", "monate", "jahr", "jahre", "werktags"] + [d + "s" for d in WEEKDAYS],
    "schluss": [],
}
# A title that is only one of these words is none: the sentence holds a day or a time and
# nothing else ("morgen um 14 Uhr", "am 24.12. um 10").
TITLE_WORDS_ALONE = sorted({w for words in TITLE_ENDS.values() for w in words} | set(WEEKDAY_WORDS) | {"uhr", "morgen"})
# The rest of a split title may not begin with a word that goes on the time before it ("um 12
# Uhr", "10 Uhr 30", "um 9 abends", "9 bis 12"): that sentence is one with a title on one side.
REST_STARTS = ["uhr", "h", "früh", "morgens", "vormittags", "mittags", "nachmittags", "abends", "nachts", "bis", "-",
               "–", "für", "lang", "minuten", "min", "stunden", "stunde", "std", "std.", "und", "s.t.", "c.t."]
REST_EXPR = f"%<Titel.obc|rest {TITLE_REST}%>"
# Reminders: "an den", "an die" ... in front of the title are not part of it.
REMIND_ARTICLES = ["an den", "an die", "an das", "an", "ans", "daran,", "daran"]


class Part:
    """A part of an entry: its name in the orders, its fragments, and the word that tells the
    title block which part follows a title ("datum", "zeit" ...). A keyword stands before the
    title (first_only: first of all; after_title: also right after a title that comes first);
    in an entry without a title it stands first."""

    def __init__(self, name, fragments, follows="schluss", keyword=False, first_only=False, after_title=False):
        self.name = name
        self.fragments = fragments
        self.follows = follows
        self.keyword = keyword
        self.first_only = first_only
        self.after_title = after_title


def keyword_part(name, words, first_only=False, after_title=False):
    return Part(name, [Fragment(w) for w in words], keyword=True, first_only=first_only, after_title=after_title)


D = Part("Tag", DAY, "datum")
D_TASK = Part("Tag", TASK_DAY, "datum")
T = Part("Uhrzeit", TIME_ANY, "zeit")
S = Part("Zeitspanne", SPAN_CLEAR, "spanne")
DR = Part("Zeitraum", RANGE, "datum")
DTR = Part("Zeitraum mit Uhrzeiten", TIMED_RANGE, "datum")
DL = Part("Anzahl Tage", DAYS_FROM, "datum")
R = Part("Wiederholung", RULE_ANY, "serie")
RF = Part("Wiederholung ab einem Tag", RULE_FROM, "serie")
RB = Part("Wiederholung von einem Tag bis zu einem anderen", RULE_BETWEEN, "serie")
RW = Part("Werktage", [Fragment(w, rule="2;1;;;wd2-wd6") for w in WORKDAY_WORDS], "serie")
TU = Part("Uhrzeit bis zum letzten Tag", TIME_UNTIL, "zeit")
RT = Part("Wiederholung", DAYPART, "serie")
B = Part("Fälligkeit", DUE, "schluss")
B_KEY = Part("Fälligkeit", DUE + DUE_TODAY, "schluss")
X = Part("Titel", [Fragment(TITLE)])
# The rest of a title that the day or time splits: "Zug morgen 8:15 nach Hamburg" is titled "Zug nach
# Hamburg". Only after a time that looks like one ("8:15", "19 Uhr", "um 9").
Y = Part("Rest des Titels", [Fragment(TITLE_REST)])
# A reminder's title: "an den", "an die" ... in front are written out, so that the usual
# sentences ("erinnere mich morgen an die Blumen") are found first.
TITLE_REMIND = [Fragment(f"{a} {TITLE}") for a in ("an den", "an die", "an das", "ans", "an")] + [Fragment(TITLE)]
# "Zahnbürste kaufen erinnere mich morgen": the reminder's keyword may follow its title.
K_REMIND = keyword_part("Erinnerung", REMIND_WORDS, after_title=True)
K_TASK = keyword_part("Aufgabe", TASK_WORDS, first_only=True)
K_APPOINTMENT = keyword_part("Termin", APPOINTMENT_WORDS, first_only=True)
K_APPOINTMENT_SHORT = keyword_part("Termin", APPOINTMENT_WORDS[:1], first_only=True)

# The titles of entries typed without one ("morgen 14 Uhr"): the titles new entries get
# in the editors.
NEW_APPOINTMENT = "Neuer Termin"
NEW_TASK = "Neue Aufgabe"
NEW_REMINDER = "Erinnerung"
# A time of day in an entry without a title looks like one, a number or a clock time
# after "um" or before "Uhr" ("um 9", "9 Uhr", "7:45"), so that a sentence with a title
# passes over these commands at a glance. Their forms weigh more than those of a title and
# a time, so that such a sentence is read as a whole before it could be read as one with a
# title made of its last word ("morgen um 14 Uhr" is not "morgen um 14" titled "Uhr").
ONE_WORD = [f"withoutspaces\t{TIME}"]
TIME_UNTITLED = [time_fragment(t, t, ONE_WORD) for t in (
    f"um {TIME}", f"{TIME} uhr", f"um {TIME} uhr", f"um halb {TIME}")] + TIME_CLOCK[4:]
# Before the rest of a split title, a time of one word in a form that looks like one, so that
# the rest never holds what belongs to the time ("um 16 Uhr 3 Tage" is not 16:03 and "Tage").
TIME_BEFORE_REST = [time_fragment(t, t, ONE_WORD) for t in (
    f"um {TIME}", f"gegen {TIME}", f"ab {TIME}", f"{TIME} uhr", f"um {TIME} uhr", f"gegen {TIME} uhr",
    f"ab {TIME} uhr")] + TIME_CLOCK[4:]
# A time that is the whole entry says so: "um 16:30 Uhr", "16 Uhr" ("16:30" alone may be a
# quotient or a score).
TIME_ALONE = TIME_UNTITLED[:4]
# After its day, a part of the day alone is its time too ("morgen früh", "heute abend"), and
# so is a time after "gegen" or "ab".
DAY_PARTS = [Fragment(part, [f"%<time.obc|{part}%>"], time=f"%<time.obc|{part}%>") for part in (
    "früh", "morgens", "vormittags", "mittags", "nachmittags", "abends", "abend", "nachts")] + [
    time_fragment(t, t, ONE_WORD) for t in (f"gegen {TIME}", f"ab {TIME}", f"gegen {TIME} uhr", f"ab {TIME} uhr")]


def fragments(part, order, i, kind):
    """The fragments of the part at position i of an order, by what stands around it."""
    before = order[i - 1] if i > 0 else None
    if part is T and i + 1 < len(order) and order[i + 1] is Y:
        return TIME_BEFORE_REST
    if part is X and kind.remind:
        # "an den" ... only where the title follows its keyword.
        return TITLE_REMIND if i > 0 else [Fragment(TITLE)]
    if part is T and before is X and kind.has_day:
        return TIME_CLOCK
    if part is T and X not in kind.parts:
        if kind.parts == [T]:
            return TIME_ALONE
        return TIME_UNTITLED + DAY_PARTS if before in (D, R, RW) else TIME_UNTITLED
    if part is S and before in (D, R, RW):
        return SPAN_CLEAR + SPAN_SHORT
    return part.fragments


def order_rank(order):
    def rank(part, first):
        if part.keyword:
            return 0
        if part is X:
            return 2 if first else 3
        if part in (T, S):
            return 3 if first else 2
        return 1
    return tuple(rank(p, i == 0) for i, p in enumerate(order))


class Kind:
    """An entry made of parts; action(values) gives its command line."""

    def __init__(self, comment, parts, action, alternative, optional=None, remind=False, needed=None,
                 repeat=None, only=None, title=None, merge=False):
        self.comment = comment
        self.parts = parts
        self.action = action
        self.alternative = alternative
        self.optional = optional  # a keyword that may stand first
        self.remind = remind
        self.needed = needed
        self.repeat = repeat or {}
        self.only = only  # the orders of the parts, when not every order is taken
        self.title = title  # the title of an entry without one (no part X)
        # Syntaxes of an order with the same checks and command share one command even when
        # others come between them (fragments without checks of their own, such as "Mo-Fr").
        self.merge = merge
        # A title after a keyword that stands first ("Aufgabe bis Do 17.12.") is checked at
        # the end too: such sentences are few, and a day may leave a part of itself there.
        self.keyword_first = any(p.keyword and p.first_only for p in parts)
        self.has_day = any(p in (D, D_TASK, R, RT, RF, RB, RW) for p in parts)

    def orders(self):
        """Every order of the parts: a keyword before the title (a task's or appointment's
        keyword first), the optional keyword first and followed by no title. The usual orders
        come first (the day first, then the title first), so that they are tried first."""
        out = []
        for order in sorted(itertools.permutations(self.parts), key=order_rank):
            if not all(placed(p, order) for p in order):
                continue
            if self.only and order not in self.only:
                continue
            out.append(order)
            if self.optional and order[0] is not X:
                out.append((self.optional,) + order)
        return out


def placed(part, order):
    """Whether a keyword stands where it may."""
    if not part.keyword:
        return True
    i = order.index(part)
    if part.first_only and i != 0:
        return False
    if X not in order:
        return i == 0
    title = order.index(X)
    return i < title or (part.after_title and title == 0 and i == 1)


def title_value(kind, order, i):
    """The title as the command takes it; None for a title at the end that needs nothing
    taken off."""
    follows = order[i + 1].follows if i + 1 < len(order) else "schluss"
    if follows == "schluss" and not kind.remind and not kind.keyword_first:
        return None
    mode = "erinnerung" if kind.remind else "titel"
    return f"%<Titel.obc|{mode} {follows} {TITLE}%>"


# The title check: a split of the sentence whose title still holds a day, a time or a length
# ("Elternabend 17.12." with "Do." taken for the day) is not taken, and the next is tried.
# It goes after the other checks, in their line: the day and time blocks keep their results for the whole
# request, and they turn down most splits before the title's words are looked at (a long
# line has many splits and long titles). Written as a template of the title alone, its
# result is kept for the request too, and a title it refuses is shortened next (no split
# of the parts after it can mend it). A reminder's text after "an", "ans", "daran" or
# "dass" at the end of the sentence is the reminder's own.
REMINDER_TEXT_CHECK = f"%<command|cleantitle\t{TITLE}\terinnerung%>"


def title_role(combo):
    """What the title check is told of the entry: "heute" when the entry is put on today for want of
    a day (a feast's name in the title is then the day meant, "Ostermontag Familienessen 12 Uhr", and
    a number with a dot after a noun its date, "Elternabend 17.12 19 Uhr"), else nothing: the sentence
    names the day elsewhere ("Sprint 4.2 Review Mi. 11 Uhr") or the entry has none."""
    values = {}
    for f in combo:
        values.update(f.values)
    if any(k in values for k in ("date", "end_date", "series_end", "rule")) or values.get("due", "tdy") != "tdy":
        return ""
    if "time" in values or "due" in values:
        return "\theute"
    return ""


def title_check(kind, order, combo):
    """The check line for the title of a combination of fragments, or None."""
    if X not in order:
        return None
    role = title_role(combo)
    if Y in order:
        return f"%<command|cleantitle\t{TITLE} {TITLE_REST}{role}%>"
    i = order.index(X)
    if kind.remind and i == len(order) - 1:
        if combo[i].text != TITLE:
            return None  # "an den %3" ...: the text after it is the reminder's own
        return REMINDER_TEXT_CHECK
    return f"%<command|cleantitle\t{TITLE}{role}%>"


# A title right after the time: the time keeps its minutes only where they are no count or length of
# what the title names ("14 Uhr 3 Säcke Rindenmulch holen" is at 14:00), and the title does not begin
# with the time's "Uhr". Last in the check line: it runs only on a split the others passed.
TIME_BEFORE_TITLE_CHECK = f"%<command|timebeforetitle\t{TIME}\t{TITLE}%>"


def time_before_title(order, combo):
    """Whether the title follows the time directly in this combination."""
    return any(order[i] is T and order[i + 1] is X and combo[i + 1].text == TITLE for i in range(len(order) - 1))


def commands_of(kind, prefix=""):
    """The commands of a kind: one per order and per distinct command text. Prefix goes in
    front of every syntax."""
    out = []
    for order in kind.orders():
        title = title_value(kind, order, order.index(X)) if X in order else None
        choices = [fragments(p, order, i, kind) for i, p in enumerate(order)]
        current = None
        merged = {}
        for combo in itertools.product(*choices):
            texts = [f.text for f in combo]
            # "an den" ... only after "erinnere mich", not after "Erinnerung".
            if kind.remind and any(t.startswith("erinnerung") for t in texts) and \
                    any(t.startswith("an") and t.endswith(TITLE) for t in texts):
                continue
            syntax = prefix + " ".join(texts)
            values = {"title": title or (TITLE if X in order else kind.title)}
            if Y in order:
                values["title"] += f" {REST_EXPR}"
            checks, guards = [], []
            for f in combo:
                values.update(f.values)
                checks += f.checks
                guards += f.guards
            if title:
                checks.append(title)
            if Y in order:
                checks.append(REST_EXPR)
            check = title_check(kind, order, combo)
            after = [TIME_BEFORE_TITLE_CHECK] if time_before_title(order, combo) else []
            lines = guards + ["return\t" + "\t".join(checks + ([check] if check else []) + after)]
            command = kind.action(values)
            key = (tuple(lines), command)
            if kind.merge:
                current = merged.get(key)
            if current is None or current["key"] != key:
                current = {"key": key, "syntaxes": [], "order": order}
                out.append(current)
                merged[key] = current
            current["syntaxes"].append(syntax)
    return out


def render(kind, prefix="", command=lambda line: line):
    """The commands of a kind as lines of a command file; command turns the kind's command
    line into the one written."""
    blocks = []
    for c in commands_of(kind, prefix):
        order = c["order"]
        lines = [f"Comment={kind.comment}: " + ", ".join(p.name for p in order)]
        lines += [f"Syntax={s}" for s in c["syntaxes"]]
        placeholders = {ph for s in c["syntaxes"] for ph in PLACEHOLDERS if ph in s}
        for ph, n in sorted(kind.repeat.items()):
            if ph in placeholders:
                lines.append(f"MaxRepeat{ph[1]}={n}")
        # A title before other parts may be as long as it likes.
        if X in order and order.index(X) < len(order) - 1:
            lines.append(f"MaxRepeat{TITLE[1]}=Infinite")
        if kind.needed:
            lines.append("NeededWords=" + "\t".join(kind.needed))
        lines.append(f"Alternative={kind.alternative}")
        checks, line = c["key"]
        lines += [f"CheckCommand={check}" for check in checks]
        lines.append(f"Command={command(line)}")
        blocks.append(lines)
    return blocks


def appointment(v):
    return f"appointment\t{v.get('date', '')}\t{v.get('time', '')}\t{v['title']}"


def appointment_days(v):
    return f"appointment2\t{v['date']}\t\t{v['end_date']}\t\t{v['title']}"


def appointment_timed_range(v):
    return f"appointment2\t{v['date']}\t{v['time']}\t{v['end_date']}\t{v['end']}\t{v['title']}"


def appointment_span(v):
    return f"appointment2\t{v.get('date', '')}\t{v['time']}\t\t{v['end']}\t{v['title']}"


def reminder(v):
    return f"appointmentremind\t{v.get('date', '')}\t{v.get('time', '8:0:0')}\t{v['title']}"


def series(v):
    return (f"appmntseries\t{v.get('date', 'tdy')}\t{v.get('series_end', '')}\t{v['rule']}\t{v.get('time', '')}\t"
            f"{v.get('end', '')}\t{v['title']}")


def reminder_series(v):
    return (f"appmntseriesremind\t{v.get('date', 'tdy')}\t{v.get('series_end', '')}\t{v['rule']}\t"
            f"{v.get('time', '8:0:0')}\t\t{v['title']}")


def task_due(v):
    return f"maketask\t\t{v['due']}\t{v['title']}"


def task_day(v):
    return f"maketask\t{v['date']}\t{v['date']}\t{v['title']}"


def task_plain(v):
    return f"maketask\t\t\t{v['title']}"


def with_length(action):
    """The action with the length as the end of the appointment."""
    return lambda v: action({**v, "end": LENGTH_EXPR})


REPEAT = {DATE: 4, TIME: 4}
# Entries typed without a title come after those with one: a title that is only a word of
# the day or time is refused (Titel.obc), and the forms of their times weigh more.
SECTIONS = {
    "Serien": [
        Kind("Eine tägliche Terminserie zu einer Tageszeit", [RT, X], series, 'Terminserie "%3" eintragen',
             repeat={TIME: 3}),
        Kind("Eine Terminserie mit Zeitspanne", [R, S, X], series, 'Terminserie "%3" eintragen',
             needed=SERIES_WORDS),
        Kind("Eine Terminserie mit Uhrzeit", [R, T, X], series, 'Terminserie "%3" eintragen',
             needed=SERIES_WORDS),
        Kind("Eine ganztägige Terminserie", [R, X], series, 'Ganztägige Terminserie "%3" eintragen',
             needed=SERIES_WORDS),
        Kind("Eine tägliche Terminserie zu einer Tageszeit, ohne Titel", [RT], series, "Neue Terminserie eintragen",
             repeat={TIME: 3}, title=NEW_APPOINTMENT),
        Kind("Eine Terminserie mit Zeitspanne, ohne Titel", [R, S], series, "Neue Terminserie eintragen",
             needed=SERIES_WORDS, title=NEW_APPOINTMENT),
        Kind("Eine Terminserie mit Uhrzeit, ohne Titel", [R, T], series, "Neue Terminserie eintragen",
             needed=SERIES_WORDS, title=NEW_APPOINTMENT),
    ],
    "Erinnerungen": [
        # "erinnere mich täglich um 7 Uhr an Tabletten", "erinnere mich montags an den Müll" (at 8:00).
        Kind("Eine wiederkehrende Erinnerung mit Uhrzeit", [K_REMIND, R, T, X], reminder_series,
             'Wiederkehrende Erinnerung "%3" eintragen', remind=True, needed=SERIES_WORDS,
             only=[(K_REMIND, R, T, X), (K_REMIND, T, R, X)]),
        Kind("Eine wiederkehrende Erinnerung, um 8 Uhr", [K_REMIND, R, X], reminder_series,
             'Wiederkehrende Erinnerung "%3" eintragen', remind=True, needed=SERIES_WORDS, only=[(K_REMIND, R, X)]),
        Kind("Eine Erinnerung mit Tag und Uhrzeit", [K_REMIND, D, T, X], reminder, 'Erinnerung "%3" eintragen',
             remind=True, repeat=REPEAT),
        Kind("Eine Erinnerung zu einer Uhrzeit", [K_REMIND, T, X], reminder, 'Erinnerung "%3" eintragen',
             remind=True, repeat=REPEAT),
        Kind("Eine Erinnerung an einem Tag, um 8 Uhr", [K_REMIND, D, X], reminder, 'Erinnerung "%3" eintragen',
             remind=True, repeat=REPEAT),
        Kind("Eine Erinnerung mit Tag und Uhrzeit, ohne Titel", [K_REMIND, D, T], reminder, "Erinnerung eintragen",
             repeat=REPEAT, title=NEW_REMINDER),
        Kind("Eine Erinnerung zu einer Uhrzeit, ohne Titel", [K_REMIND, T], reminder, "Erinnerung eintragen",
             repeat=REPEAT, title=NEW_REMINDER),
        Kind("Eine Erinnerung an einem Tag, um 8 Uhr, ohne Titel", [K_REMIND, D], reminder, "Erinnerung eintragen",
             repeat=REPEAT, title=NEW_REMINDER),
    ],
    "Termine": [
        Kind("Ein Termin über mehrere Tage", [DR, X], appointment_days, 'Termin "%3" vom %1 bis %4 eintragen',
             optional=K_APPOINTMENT_SHORT),
        Kind("Ein Termin über eine Anzahl Tage", [DL, X], appointment_days, 'Termin "%3" eintragen',
             needed=DAYS_WORDS),
        Kind("Ein Termin von einem Tag und einer Uhrzeit bis zu einem anderen", [DTR, X], appointment_timed_range,
             'Termin "%3" eintragen', repeat={DATE: 3, TIME: 3, END_DATE: 3, END_TIME: 3}),
        Kind("Ein Termin mit Zeitspanne", [D, S, X], appointment_span, 'Termin "%3" eintragen', repeat=REPEAT),
        Kind("Ein Termin heute mit Zeitspanne", [S, X], appointment_span, 'Termin "%3" eintragen',
             repeat=REPEAT),
        Kind("Ein Termin mit Tag und Uhrzeit", [D, T, X], appointment, 'Termin "%3" eintragen',
             optional=K_APPOINTMENT, repeat=REPEAT),
        Kind("Ein Termin heute zu einer Uhrzeit", [T, X], appointment, 'Termin "%3" eintragen',
             optional=K_APPOINTMENT, repeat=REPEAT),
        Kind("Ein ganztägiger Termin", [D, X], appointment, 'Ganztägigen Termin "%3" eintragen',
             optional=K_APPOINTMENT, repeat=REPEAT),
        Kind("Ein Termin von einem Tag und einer Uhrzeit bis zu einem anderen, ohne Titel", [DTR],
             appointment_timed_range, "Neuen Termin eintragen", repeat={DATE: 3, TIME: 3, END_DATE: 3, END_TIME: 3},
             title=NEW_APPOINTMENT),
        Kind("Ein Termin mit Zeitspanne, ohne Titel", [D, S], appointment_span, "Neuen Termin eintragen",
             repeat=REPEAT, title=NEW_APPOINTMENT),
        Kind("Ein Termin mit Tag und Uhrzeit, ohne Titel", [D, T], appointment, "Neuen Termin eintragen",
             repeat=REPEAT, title=NEW_APPOINTMENT),
        Kind("Ein Termin mit Tag und Uhrzeit, ohne Titel", [K_APPOINTMENT_SHORT, D, T], appointment,
             "Neuen Termin eintragen", repeat=REPEAT, title=NEW_APPOINTMENT, only=[(K_APPOINTMENT_SHORT, D, T)]),
        Kind("Ein Termin heute mit Zeitspanne, ohne Titel", [S], appointment_span, "Neuen Termin eintragen",
             optional=K_APPOINTMENT, repeat=REPEAT, title=NEW_APPOINTMENT),
        Kind("Ein Termin heute zu einer Uhrzeit, ohne Titel", [T], appointment, "Neuen Termin eintragen",
             optional=K_APPOINTMENT, repeat=REPEAT, title=NEW_APPOINTMENT),
    ],
    "Aufgaben": [
        Kind("Eine Aufgabe mit Termin", [K_TASK, B_KEY, X], task_due, 'Aufgabe "%3" eintragen', repeat=REPEAT),
        Kind("Eine Aufgabe mit Termin", [B, X], task_due, 'Aufgabe "%3" eintragen', repeat=REPEAT),
        Kind("Eine Aufgabe für einen Tag", [K_TASK, D_TASK, X], task_day, 'Aufgabe "%3" eintragen',
             repeat=REPEAT),
        Kind("Eine Aufgabe ohne Termin", [K_TASK, X], task_plain, 'Aufgabe "%3" eintragen'),
        Kind("Eine Aufgabe mit Termin, ohne Titel", [K_TASK, B_KEY], task_due, "Neue Aufgabe eintragen",
             repeat=REPEAT, title=NEW_TASK),
        Kind("Eine Aufgabe für einen Tag, ohne Titel", [K_TASK, D_TASK], task_day, "Neue Aufgabe eintragen",
             repeat=REPEAT, title=NEW_TASK),
    ],
}

# Read only after every other command has passed the sentence by (data/Zuletzt.obc): a title
# that the day and time split ("Zug morgen 8:15 nach Hamburg"), a series from a day on ("ab
# 11.1. jeden Montag 18 Uhr"), a series with its last day after its hour ("19 Uhr bis 18.2.")
# and a series on working days ("Mo-Fr 6:30").
# A series from or until a day may also be on the working days ("ab 11.1. Mo-Fr 8 Uhr Deutschkurs").
SERIES_OR_WORKDAY_WORDS = SERIES_WORDS + WORKDAY_WORDS
LAST_KINDS = [
    Kind("Eine Terminserie mit Uhrzeit bis zu einem letzten Tag", [R, TU, X], series,
         'Terminserie "%3" eintragen', needed=SERIES_WORDS),
    Kind("Eine Terminserie ab einem Tag mit Uhrzeit", [RF, T, X], series, 'Terminserie "%3" eintragen',
         needed=SERIES_OR_WORKDAY_WORDS),
    Kind("Eine ganztägige Terminserie ab einem Tag", [RF, X], series, 'Ganztägige Terminserie "%3" eintragen',
         needed=SERIES_OR_WORKDAY_WORDS),
    Kind("Eine Terminserie von einem ersten bis zu einem letzten Tag mit Uhrzeit", [RB, T, X], series,
         'Terminserie "%3" eintragen', needed=SERIES_OR_WORKDAY_WORDS, merge=True, only=[(RB, T, X), (X, RB, T)]),
    Kind("Eine ganztägige Terminserie von einem ersten bis zu einem letzten Tag", [RB, X], series,
         'Ganztägige Terminserie "%3" eintragen', needed=SERIES_OR_WORKDAY_WORDS, merge=True),
    Kind("Eine Terminserie an Werktagen mit Uhrzeit bis zu einem letzten Tag", [RW, TU, X], series,
         'Terminserie "%3" eintragen'),
    Kind("Eine Terminserie an Werktagen mit Uhrzeit", [RW, T, X], series, 'Terminserie "%3" eintragen'),
    Kind("Eine Terminserie an Werktagen mit Zeitspanne", [RW, S, X], series, 'Terminserie "%3" eintragen'),
    Kind("Eine Terminserie an Werktagen mit Uhrzeit, ohne Titel", [RW, T], series, "Neue Terminserie eintragen",
         title=NEW_APPOINTMENT),
    Kind("Eine Terminserie an Werktagen mit Zeitspanne, ohne Titel", [RW, S], series, "Neue Terminserie eintragen",
         title=NEW_APPOINTMENT),
    # Words of the title before and after the day and time: "Zug morgen 8:15 nach Hamburg".
    Kind("Ein Termin mit Tag und Uhrzeit, der Titel davor und danach", [X, D, T, Y], appointment,
         'Termin "%3 %9" eintragen', repeat=REPEAT, only=[(X, D, T, Y), (X, T, D, Y)]),
]
# Only a sentence with one of these is handed to the block: the forms of a time before the rest of a
# split title, "ab" and "bis" of a series, and the working days.
LAST_WORDS = ["uhr", ":", "um ", "gegen ", "ab ", "bis "] + WORKDAY_WORDS

# The entries that a length may be given to, read by "Dauer.obc" after the length.
LENGTH_KINDS = [
    Kind("Eine tägliche Terminserie zu einer Tageszeit mit Dauer", [RT, X], with_length(series),
         'Terminserie "%3" eintragen', repeat={TIME: 3}),
    Kind("Eine Terminserie mit Uhrzeit und Dauer", [R, T, X], with_length(series), 'Terminserie "%3" eintragen',
         needed=SERIES_WORDS),
    Kind("Ein Termin mit Tag, Uhrzeit und Dauer", [D, T, X], with_length(appointment_span), 'Termin "%3" eintragen',
         optional=K_APPOINTMENT, repeat=REPEAT),
    Kind("Ein Termin heute mit Uhrzeit und Dauer", [T, X], with_length(appointment_span), 'Termin "%3" eintragen',
         optional=K_APPOINTMENT, repeat=REPEAT),
    Kind("Eine Terminserie an Werktagen mit Uhrzeit und Dauer", [RW, T, X], with_length(series),
         'Terminserie "%3" eintragen', merge=True, only=[(RW, T, X), (X, RW, T)]),
    Kind("Eine Terminserie mit Uhrzeit und Dauer, ohne Titel", [R, T], with_length(series),
         "Neue Terminserie eintragen", needed=SERIES_WORDS, title=NEW_APPOINTMENT),
    Kind("Ein Termin mit Dauer, ohne Titel", [D, T], with_length(appointment_span), "Neuen Termin eintragen",
         optional=K_APPOINTMENT, repeat=REPEAT, title=NEW_APPOINTMENT),
]
LENGTH_PREFIX = f"{LENGTH}{LENGTH_SEPARATOR}"


def length_section_text():
    """The commands that take a length out of a sentence, wherever it stands, and read the
    rest with "Dauer.obc": one per form of the length and place in the sentence."""
    places = [(f"%1 {{}} %2", "%1 %2"), (f"{{}} %2", "%2"), (f"%1 {{}}", "%1")]
    commands = {}
    for form, length in LENGTH_FORMS:
        for syntax, rest in places:
            nested = f"%<Dauer.obc|{length}{LENGTH_SEPARATOR}{rest}%>"
            commands.setdefault(nested, []).append(syntax.format(form))
    blocks = []
    for nested, syntaxes in commands.items():
        lines = ["Comment=Eine Dauer im Satz: herausnehmen, den Rest mit Dauer.obc lesen"]
        lines += [f"Syntax={s}" for s in syntaxes]
        if any(s.startswith("%1 ") for s in syntaxes):
            lines.append("MaxRepeat1=Infinite")
        lines.append("NeededWords=" + "\t".join(LENGTH_WORDS))
        lines.append("Alternative=Termin mit Dauer eintragen")
        lines.append(f"CheckCommand=return\t{nested}")
        lines.append(f"Command={nested}")
        blocks.append(lines)
    return blocks


def length_file_text():
    """The block "Dauer.obc": the entries with a time of day, each after a length and the
    separator, returning the command line that makes the entry with that length."""
    out = ["; Calyra Orbelin - Einträge mit einer Dauer",
           f"; Erzeugt von {SCRIPT}: dort ändern, nicht hier.",
           f"; Gelesen wird \"DAUER{LENGTH_SEPARATOR}REST\": DAUER ist die Dauer, die der Abschnitt \"Dauer\" von",
           "; \"Commands.obc\" aus einem getippten Satz genommen hat (\"90 Minuten\", \"2 Stunden\"), REST der Satz",
           "; ohne sie. Jeder Befehl liefert die Befehlszeile, die den Eintrag mit dieser Dauer anlegt.",
           "#"]
    for kind in LENGTH_KINDS:
        for lines in render(kind, LENGTH_PREFIX, lambda line: "return\t" + line):
            out += lines + ["#"]
    return "\n".join(out) + "\n"


def last_section_text():
    """The command that hands a sentence no other command reads to "Zuletzt.obc". Its syntax is
    the whole sentence, which weighs least: it is tried after every other command."""
    return [["Comment=Was kein anderer Befehl liest: ein geteilter Titel, eine Serie ab oder bis zu einem Tag",
             f"Syntax={DATE}", "NoRepeatInList", "NeededWords=" + "\t".join(LAST_WORDS),
             "Alternative=Termin oder Terminserie eintragen", f"CheckCommand=return\t%<Zuletzt.obc|{DATE}%>",
             f"Command=%<Zuletzt.obc|{DATE}%>"]]


# A weekday with its part of the day before the title, the time after it: "Mittwochabend Kino um
# 20:15", which the typed line's plain form writes "Mittwoch abend Kino um 20:15". The part of the
# day goes with the time and makes it a morning or an evening one ("Montagfrüh Sport um 6" is at
# 06:00). These are the words the plain form writes after the weekday.
DAY_PART_WORDS = ["früh", "morgens", "vormittags", "mittags", "nachmittags", "abend", "nachts"]


def weekday_part_blocks():
    """The commands of "Zuletzt.obc" for a weekday and its part of the day, the title and the time."""
    blocks = []
    title = f"%<Titel.obc|titel zeit {TITLE}%>"
    for part in DAY_PART_WORDS:
        for form in TIME_CLOCK:
            time = f"%<time.obc|{part} {form.text}%>"
            checks = [f"%<TimeParts.obc|wto {DATE}%>", f"%<date.obc|{DATE}%>", time, title,
                      f"%<command|cleantitle\t{TITLE}%>"]
            lines = ["Comment=Ein Termin mit Wochentag und Tageszeit, Titel und Uhrzeit",
                     f"Syntax={DATE} {part} {TITLE} {form.text}", f"MaxRepeat{TITLE[1]}=Infinite",
                     'Alternative=Termin "%3" eintragen']
            lines += [f"CheckCommand={g}" for g in form.guards]
            lines.append("CheckCommand=return\t" + "\t".join(checks))
            lines.append(f"Command=return\tappointment\t%<date.obc|{DATE}%>\t{time}\t{title}")
            blocks.append(lines)
    return blocks


def last_file_text():
    """The block "Zuletzt.obc": entries of shapes that only a sentence no other command reads has,
    each returning the command line that makes it."""
    out = ["; Calyra Orbelin - Einträge, die erst nach allen anderen Lesarten versucht werden",
           f"; Erzeugt von {SCRIPT}: dort ändern, nicht hier.",
           "; Gelesen wird ein getippter Satz, den kein anderer Befehl von \"Commands.obc\" gelesen hat: ein Titel",
           "; vor und nach Tag und Uhrzeit, eine Serie ab einem Tag oder mit ihrem letzten Tag nach der Uhrzeit.",
           "; Jeder Befehl liefert die Befehlszeile, die den Eintrag anlegt.",
           "#"]
    for kind in LAST_KINDS:
        for lines in render(kind, "", lambda line: "return\t" + line):
            out += lines + ["#"]
    for lines in weekday_part_blocks():
        out += lines + ["#"]
    return "\n".join(out) + "\n"


def section_text(name):
    blocks = []
    if name == "Dauer":
        blocks = length_section_text()
    if name == "Zuletzt":
        blocks = last_section_text()
    for kind in SECTIONS.get(name, []):
        blocks += render(kind)
    return "".join("\n".join(b) + "\n#\n" for b in blocks)


def begin_marker(name):
    return f"; ---- Anfang des Abschnitts „{name}“, erzeugt von {SCRIPT}: dort ändern, nicht hier ----"


def end_marker(name):
    return f"; ---- Ende des Abschnitts „{name}“ ----"


def commands_text(current):
    lines = current.split("\n")
    for name in list(SECTIONS) + ["Dauer", "Zuletzt"]:
        begin, end = begin_marker(name), end_marker(name)
        if begin not in lines or end not in lines:
            sys.exit(f"{COMMANDS}: die Marken des Abschnitts „{name}“ fehlen")
        b, e = lines.index(begin), lines.index(end)
        if b > e or lines[b - 1] != "#":
            sys.exit(f"{COMMANDS}: die Marken des Abschnitts „{name}“ stehen falsch")
        lines[b + 1:e] = section_text(name).rstrip("\n").split("\n")
    return "\n".join(lines)


def title_text():
    """The title block: "MODE NEXT TITLE" gives the title without what does not belong to it,
    or fails when the title ends with a word of the part NEXT that follows it."""
    out = ["; Calyra Orbelin - Titel getippter Einträge",
           f"; Erzeugt von {SCRIPT}: dort ändern, nicht hier.",
           "; \"titel NÄCHSTES TITEL\" liefert den Titel ohne Doppelpunkt oder Komma am Ende;",
           "; \"erinnerung NÄCHSTES TITEL\" außerdem ohne \"an den\", \"an die\", \"ans\" ... davor.",
           "; NÄCHSTES ist der Teil des Satzes nach dem Titel (\"datum\", \"zeit\", \"spanne\", \"serie\",",
           "; \"schluss\"): endet der Titel auf ein Wort, das zu diesem Teil gehört (\"Zahnarzt am\" vor",
           "; \"Freitag\"), schlägt der Befehl fehl, und der Satz wird anders zerlegt.",
           "#"]
    out.append("Comment=Der Rest eines Titels nach Tag und Uhrzeit (\"rest TEXT\"): beginnt nicht mit einer Zahl")
    out += ["Syntax=rest %1", "Syntax=rest %1 %2", "HighPriority", "CheckCommand=withoutspaces\t%1",
            "CheckCommand=returntime\t0:0:%1", "Command=doesntendwith\tx\tx", "#"]
    out.append("Comment=... und nicht mit einem Wort, das die Uhrzeit davor fortsetzt")
    out += [f"Syntax=rest {w}" for w in REST_STARTS] + [f"Syntax=rest {w} %1" for w in REST_STARTS]
    out += ["HighPriority", "Command=doesntendwith\tx\tx", "#"]
    out += ["SyntaxC=rest %1", "Command=return\t%1", "#"]
    for mode in ("titel", "erinnerung"):
        out.append(f"Comment=Kein Titel, der nur ein Wort des Tages oder der Uhrzeit ist (\"{mode}\")")
        for follows in TITLE_ENDS:
            out += [f"Syntax={mode} {follows} {w}" for w in TITLE_WORDS_ALONE]
        out.append("HighPriority")
        out.append("Command=doesntendwith\tx\tx")
        out.append("#")
        # Nor a date in digits ("Do 17.12. 9 Uhr" is no entry titled "17.12.").
        for form, digits in (("%1.%2.%3", "%1%2%3"), ("%1.%2.", "%1%2"), ("%1.", "%1")):
            out.append(f"Comment=Kein Titel, der nur ein Datum in Ziffern ist (\"{mode}\")")
            for follows in TITLE_ENDS:
                out.append(f"Syntax={mode} {follows} {form}")
            out.append("HighPriority")
            out.append(f"CheckCommand=withoutspaces\t{digits}")
            out.append(f"CheckCommand=returntime\t0:0:{digits}")
            out.append("Command=doesntendwith\tx\tx")
            out.append("#")
        if mode == "erinnerung":
            # A number after a word that takes one ("Version 4.2", "Raum 2.17") at the end of the
            # sentence: its final full stop is the sentence's end mark, not a day's own dot.
            out.append("Comment=Kein Text, der auf eine Nummer mit dem Punkt am Satzende endet (\"Version 4.2.\")")
            for noun in REMINDER_NUMBER_NOUNS:
                out += [f"Syntax={mode} schluss {noun} %2.%3.", f"Syntax={mode} schluss %1 {noun} %2.%3."]
            out.append("HighPriority")
            out.append("CheckCommand=withoutspaces\t%2%3")
            out.append("Command=doesntendwith\tx\tx")
            out.append("#")
            # Nor a name after "mit", "und", "Herr" ... ("Kaffee mit Mo."): no weekday's dot.
            out.append("Comment=Kein Text, der auf einen Namen mit dem Punkt am Satzende endet (\"Kaffee mit Mo.\")")
            for lead in ("mit", "und", "bei", "herr", "herrn", "frau", "familie", "fam.", "prof.", "dr."):
                out += [f"Syntax={mode} schluss %1 {lead} {day}." for day in ("mo", "di", "mi", "do", "fr", "sa", "so")]
            out.append("HighPriority")
            out.append("Command=doesntendwith\tx\tx")
            out.append("#")
        for follows, words in TITLE_ENDS.items():
            ends = list(words)
            if mode == "erinnerung":
                ends.append("an")
            ends = list(dict.fromkeys(ends))
            if ends:
                out.append(f"Comment=Kein Titel auf \"{ends[0]}\" ... vor dem Teil \"{follows}\"")
                out += [f"Syntax={mode} {follows} %1 {w}" for w in ends]
                # Tried before every title below; the command fails on purpose.
                out.append("HighPriority")
                out.append("Command=doesntendwith\tx\tx")
                out.append("#")
            articles = REMIND_ARTICLES if mode == "erinnerung" else []
            for a in articles + [""]:
                lead = f"{mode} {follows} {a} " if a else f"{mode} {follows} "
                out.append(f"SyntaxC={lead}%1:")
                out.append(f"SyntaxC={lead}%1,")
                out.append(f"SyntaxC={lead}%1")
                out.append("Command=return\t%1")
                out.append("#")
    return "\n".join(out) + "\n"


def to_crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def main():
    check = "--check" in sys.argv[1:]
    current = COMMANDS.read_bytes().decode("utf-8").replace("\r\n", "\n")
    wanted = {COMMANDS: to_crlf(commands_text(current)), TITLE_FILE: to_crlf(title_text()),
              LENGTH_FILE: to_crlf(length_file_text()), LAST_FILE: to_crlf(last_file_text())}
    differs = False
    for path, text in wanted.items():
        old = path.read_bytes().decode("utf-8") if path.exists() else ""
        if old == text:
            continue
        differs = True
        if check:
            diff = difflib.unified_diff(old.replace("\r\n", "\n").splitlines(), text.replace("\r\n", "\n").splitlines(),
                                        str(path), "erzeugt", lineterm="", n=1)
            print("\n".join(itertools.islice(diff, 60)))
        else:
            path.write_bytes(text.encode("utf-8"))
    if check and differs:
        print(f"Die erzeugten Befehle sind nicht aktuell: {SCRIPT} ausführen.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
