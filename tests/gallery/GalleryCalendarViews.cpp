// Gallery rows of the calendar views: follow-up bubbles, day and week views, tasks,
// reminders, welcome screen.
#include "Gallery.h"

namespace gallery {

namespace {

GalleryWindow typed(const char* name, const char* cls, const char* state, const char* sentence) {
  return {QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state),
          [s = QString::fromUtf8(sentence)](GalleryProgram& p) { p.Type(s); }};
}

}  // namespace

std::vector<GalleryWindow> CalendarViewWindows() {
  return {
      typed("FollowUpAppointment", "frmNewAppmnt", "NewAppointment",
            "morgen 12:00 Mittagessen mit der Geschäftsführung der Niederlassung Süddeutschland"),
      typed("FollowUpSeries", "frmNewAppmnt", "NewAppointment", "jeden ersten Dienstag im Monat um 19 Uhr Chorprobe"),
      typed("FollowUpTask", "frmNewTask", "NewTask", "neue Aufgabe Steuererklärung für das vergangene Jahr abgeben"),
  };
}

}  // namespace gallery
