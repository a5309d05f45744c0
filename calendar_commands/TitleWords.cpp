#include "calendar_commands/TitleWords.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace calendar_commands::titlewords {

namespace {

// The words of the table, in the form they are compared in (lower case, "ä" as "ae" ...),
// sorted, each with all its classes. The table is made by the compiler.
constexpr qsizetype kLongestKeyword = 20;

struct Keyword {
  std::array<char, kLongestKeyword> word{};
  qsizetype size = 0;
  quint64 classes = 0;
};

constexpr int compareKeys(const Keyword& a, const Keyword& b) {
  for (qsizetype i = 0; i < a.size && i < b.size; ++i)
    if (a.word[size_t(i)] != b.word[size_t(i)]) return a.word[size_t(i)] < b.word[size_t(i)] ? -1 : 1;
  return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

struct KeywordTable {
  std::array<Keyword, 640> words{};
  qsizetype count = 0;
  // For each first letter a to z, the lengths (bits 1..31) of the words that begin with it:
  // most words of a title are none of them, and are passed over without a search.
  std::array<quint32, 26> lengths{};

  constexpr void add(quint64 classes, std::string_view first, std::string_view second = {}) {
    Keyword k;
    for (const char c : first) k.word[size_t(k.size++)] = c;
    for (const char c : second) k.word[size_t(k.size++)] = c;
    k.classes = classes;
    words[size_t(count++)] = k;
  }
  constexpr void add(quint64 classes, std::initializer_list<std::string_view> list) {
    for (const std::string_view w : list) add(classes, w);
  }
  // Sorted, and a word listed in several classes once with all of them.
  constexpr void finish() {
    std::sort(words.begin(), words.begin() + count,
              [](const Keyword& a, const Keyword& b) { return compareKeys(a, b) < 0; });
    qsizetype kept = 0;
    for (qsizetype i = 0; i < count; ++i) {
      if (kept > 0 && compareKeys(words[size_t(kept - 1)], words[size_t(i)]) == 0)
        words[size_t(kept - 1)].classes |= words[size_t(i)].classes;
      else
        words[size_t(kept++)] = words[size_t(i)];
    }
    count = kept;
    for (qsizetype i = 0; i < count; ++i)
      lengths[size_t(words[size_t(i)].word[0] - 'a')] |= 1u << words[size_t(i)].size;
  }
};

// The days, months and day parts: "Montag", "Mo", "Januar", "heute", "abends" ...
consteval void addDays(KeywordTable& t) {
  t.add(Weekday, {"montag", "dienstag", "mittwoch", "donnerstag", "freitag", "samstag", "sonnabend", "sonntag",
                  "montags", "dienstags", "mittwochs", "donnerstags", "freitags", "samstags", "sonnabends",
                  "sonntags"});
  t.add(ShortDay, {"mo", "di", "mi", "do", "fr", "sa", "so"});
  t.add(Month, {"januar", "jaenner", "februar", "maerz", "april", "mai", "juni", "juli", "august", "september",
                "oktober", "november", "dezember", "jan", "jaen", "feb", "maer", "mrz", "apr", "jun", "jul", "aug",
                "sep", "sept", "okt", "nov", "dez"});
  t.add(DayOrTime, {"heute", "heut", "morgen", "uebermorgen", "gestern", "vorgestern", "morgens", "vormittags",
                    "mittags", "nachmittags", "abends", "nachts", "taeglich", "woechentlich", "monatlich", "jaehrlich",
                    "werktags", "wochentags", "monatsende", "ganztaegig", "ganztags", "mehrtaegig", "stuendlich",
                    "zweiwoechentlich", "vierzehntaegig", "vierteljaehrlich", "halbjaehrlich"});
}

// Numbers in words and the units after a number: "zwei", "halbe", "Minuten", "Tage", "Euro" ...
consteval void addNumbersAndUnits(KeywordTable& t) {
  t.add(NumberWord, {"ein", "eine", "einen", "einer", "einem", "eins", "zwei", "drei", "vier", "fuenf", "sechs",
                     "sieben", "acht", "neun", "zehn", "elf", "zwoelf", "dreizehn", "vierzehn", "fuenfzehn",
                     "sechzehn", "siebzehn", "achtzehn", "neunzehn", "zwanzig", "dreissig", "vierzig", "fuenfzig",
                     "sechzig", "neunzig", "hundert", "anderthalb", "eineinhalb", "zweieinhalb", "halbe", "halben",
                     "ganze", "ganzen", "paar", "einige", "einigen", "mehrere", "mehreren", "wenige", "wenigen"});
  t.add(HourWord, {"eins", "ein", "zwei", "drei", "vier", "fuenf", "sechs", "sieben", "acht", "neun", "zehn", "elf",
                   "zwoelf"});
  t.add(LengthUnit | PeriodUnit, {"minuten", "minute", "min", "stunden", "stunde", "std", "h"});
  t.add(PeriodUnit, {"tag", "tage", "tagen", "woche", "wochen", "wo", "monat", "monate", "monaten", "monats", "jahr",
                     "jahre", "jahren", "taegig", "woechig", "stuendig", "minuetig", "monatig"});
  t.add(AmountUnit, {"euro", "eur", "cent", "ct", "dollar", "franken", "chf", "pfund", "prozent", "personen", "leute",
                     "teilnehmer", "gaeste", "plaetze", "punkte", "jahre", "jahren", "kilo", "kg", "gramm", "g", "km",
                     "kilometer", "meter", "m", "cm", "qm", "liter", "l", "ml", "grad", "stueck", "mal"});
}

// The words that lead to a day, a time, a length or a repetition: "am", "um", "jeden", "von" ...
consteval void addLeads(KeywordTable& t) {
  t.add(DayLead, {"am", "vom", "bis", "zum", "den", "ab", "ende", "anfang"});
  t.add(MonthLead, {"ende", "anfang", "mitte", "im", "bis", "ab", "seit", "vom", "zum", "naechsten", "kommenden",
                    "diesen", "uebernaechsten"});
  t.add(NextWord, {"naechste", "naechsten", "naechster", "naechstes", "uebernaechste", "uebernaechsten",
                   "uebernaechster", "kommende", "kommenden", "kommender", "diese", "diesen", "dieser", "dieses",
                   "am", "im", "uebers"});
  t.add(PeriodNoun, {"woche", "monat", "jahr", "wochenende"});
  t.add(TimeLead, {"um", "gegen", "ab", "bis"});
  t.add(EveryNext, {"tag", "woche", "monat", "jahr", "morgen", "abend", "nachmittag", "werktag", "wochenende",
                    "ersten", "zweiten", "dritten", "vierten", "fuenften", "letzten", "erste", "zweite", "dritte",
                    "vierte", "letzte"});
  t.add(Every, {"jeden", "jede", "jedes"});
  t.add(Uhr, {"uhr"});
  t.add(Von, {"von"});
  t.add(Zwischen, {"zwischen"});
  t.add(Und, {"und"});
  t.add(Halb, {"halb"});
  t.add(Viertel, {"viertel"});
  t.add(Dreiviertel, {"dreiviertel"});
  t.add(NachVor, {"nach", "vor"});
  t.add(In, {"in"});
  t.add(Alle, {"alle"});
  t.add(Bis, {"bis"});
  t.add(ReminderLead, {"an", "ans", "daran", "dass"});
  t.add(LengthLead, {"fuer", "seit", "nach", "vor", "ueber", "binnen", "innerhalb", "waehrend"});
  t.add(WeekLead, {"kw", "kalenderwoche"});
}

// The words that say what a title is or what the number or name beside them is: "Aufgabe",
// "Version", "Herr", "mit", "Advent" ...
consteval void addTitleWords(KeywordTable& t) {
  t.add(KindWord, {"aufgabe", "todo", "erinnerung", "erinnere", "erinner"});
  // Nouns before which a date is no German ("Haus", "Band" or "Bus 17.12" may be a date).
  t.add(NumberNoun, {"version", "kapitel", "kap", "seite", "seiten", "s", "modul", "raum", "zimmer", "zi", "gleis",
                     "bahnsteig", "blatt", "klasse", "klassen", "nr", "nummer", "lektion", "uebung", "aufgaben",
                     "paragraph", "paragraf", "abschnitt", "vers", "teil", "folge", "staffel", "etage"});
  t.add(PersonWord, {"herr", "herrn", "frau", "familie", "fam", "prof", "dr"});
  t.add(With, {"mit", "bei"});
  t.add(Lang, {"lang"});
  // A feast's name without the ordinal that names its day: "Weihnachtstag Kirche" lost its "2." to "am 2.".
  t.add(NoTitleStart, {"advent", "adventssonntag", "weihnachtsfeiertag", "weihnachtstag", "osterfeiertag",
                       "pfingstfeiertag"});
  t.add(NamedDay, {"heiligabend", "weihnachten", "silvester", "silvesterabend", "neujahr", "neujahrstag",
                   "dreikoenigstag", "valentinstag", "reformationstag", "halloween", "allerheiligen", "nikolaustag",
                   "weiberfastnacht", "altweiberfastnacht", "rosenmontag", "fastnacht", "fastnachtsdienstag",
                   "faschingsdienstag", "aschermittwoch", "gruendonnerstag", "karfreitag", "karsamstag",
                   "ostersamstag", "ostern", "ostersonntag", "ostermontag", "himmelfahrt", "vatertag", "pfingsten",
                   "pfingstsonntag", "pfingstmontag", "fronleichnam", "muttertag", "erntedank", "erntedankfest",
                   "erntedanksonntag", "bettag", "busstag", "totensonntag", "ewigkeitssonntag"});
  t.add(DayPart, {"frueh", "vormittag", "mittag", "nachmittag", "abend", "nacht"});
  t.add(NoTitleEnd, {"version", "kapitel", "kap", "modul", "raum", "zimmer", "seite", "blatt", "lektion", "gleis",
                     "bahnsteig", "nr", "nummer", "herr", "herrn", "fam", "prof", "dr", "mit", "bei", "und", "fuer",
                     "lang", "christi"});
  t.add(Feast, {"advent", "adventssonntag", "feiertag", "weihnachtsfeiertag", "weihnachtstag", "osterfeiertag",
                "ostertag", "pfingstfeiertag", "pfingsttag"});
}

// The ordinals of the days of a month and the endings that make digits one ("18ter").
consteval void addOrdinals(KeywordTable& t) {
  t.add(OrdinalEnding, {"te", "ten", "ter", "tes", "tem", "ste", "sten", "ster", "stes", "stem"});
  // The ordinals of the days of a month in every ending: "erste", "ersten", "erster" ...
  t.add(DayOrdinal, {"letzte", "letzten", "letzter", "letztes"});
  constexpr std::string_view stems[] = {
      "erst",      "zweit",     "dritt",     "viert",      "fuenft",    "sechst",     "siebt",      "siebent",
      "acht",      "neunt",     "zehnt",     "elft",       "zwoelft",   "dreizehnt",  "vierzehnt",  "fuenfzehnt",
      "sechzehnt", "siebzehnt", "achtzehnt", "neunzehnt",  "zwanzigst", "dreissigst", "einunddreissigst"};
  constexpr std::string_view units[] = {"ein", "zwei", "drei", "vier", "fuenf", "sechs", "sieben", "acht", "neun"};
  constexpr std::string_view endings[] = {"e", "en", "er", "es", "em"};
  for (const std::string_view ending : endings) {
    for (const std::string_view stem : stems) t.add(DayOrdinal, stem, ending);
    for (const std::string_view unit : units) {  // "einundzwanzigst" ...
      std::array<char, kLongestKeyword> stem{};
      qsizetype n = 0;
      for (const char c : unit) stem[size_t(n++)] = c;
      for (const char c : std::string_view("undzwanzigst")) stem[size_t(n++)] = c;
      t.add(DayOrdinal, std::string_view(stem.data(), size_t(n)), ending);
    }
  }
}

consteval KeywordTable makeKeywords() {
  KeywordTable t;
  addDays(t);
  addNumbersAndUnits(t);
  addLeads(t);
  addTitleWords(t);
  addOrdinals(t);
  t.finish();
  return t;
}

constexpr KeywordTable kKeywords = makeKeywords();

bool isDash(QChar c) { return c == u'-' || c == u'\u2013'; }

}  // namespace

// Folded on the stack, then looked up in the sorted table.
quint64 ClassesOf(QStringView word) {
  if (word.size() == 1 && isDash(word.front())) return Dash;
  if (word.isEmpty() || word.size() > kLongestKeyword) return 0;
  char16_t folded[2 * kLongestKeyword];
  qsizetype n = 0;
  for (const QChar ch : word) {
    char16_t c = ch.unicode();
    if (unsigned(c - u'A') < 26u || (unsigned(c - 0xC0) < 31u && c != 0xD7)) c = char16_t(c + 0x20);
    else if (c >= 0x100) c = ch.toLower().unicode();
    switch (c) {
      case 0xE4: folded[n++] = u'a'; folded[n++] = u'e'; break;
      case 0xF6: folded[n++] = u'o'; folded[n++] = u'e'; break;
      case 0xFC: folded[n++] = u'u'; folded[n++] = u'e'; break;
      case 0xDF: folded[n++] = u's'; folded[n++] = u's'; break;
      default: folded[n++] = c;
    }
  }
  if (unsigned(folded[0] - u'a') >= 26u || n > 31 || !(kKeywords.lengths[folded[0] - u'a'] & (1u << n))) return 0;
  qsizetype low = 0, high = kKeywords.count;
  while (low < high) {
    const qsizetype mid = (low + high) / 2;
    const Keyword& k = kKeywords.words[size_t(mid)];
    int order = 0;
    for (qsizetype i = 0; i < k.size && i < n && order == 0; ++i)
      order = int(char16_t(k.word[size_t(i)])) - int(folded[i]);
    if (order == 0) order = int(k.size - n);
    if (order == 0) return k.classes;
    if (order < 0) low = mid + 1;
    else high = mid;
  }
  return 0;
}

}  // namespace calendar_commands::titlewords
