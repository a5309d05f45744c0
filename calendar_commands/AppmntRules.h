#pragma once
// Appointment rules: new appointments whose title fits a criterion get a duration, a
// category and a reminder. The ordered rule list lives for the whole run; it is read from
// "ApmRules.ini" at start-up and written when the settings window changes it.
#include <QString>
#include <memory>
#include <vector>

#include "cycalendar/Types.h"

namespace calendar_commands {

class CAppmntRule {
 public:
  QString CriterionText;
  // -2 all-day, -1 always, 1 title contains, 2 begins with, 3 ends with, 4 equals; else never.
  int CriterionType = 1;
  // Span in days; 0 or less = none.
  double Duration = 0;
  bool Remind = false;
  // Seconds added to the start (negative = before).
  qint32 RemindAt = 0;
  // Only when set are Remind and RemindAt applied.
  bool RemindSet = false;
  // "" leaves the category alone.
  QString Category;

  bool Fits(const cycalendar::Appointment& Apm) const;
  void ApplyIfFits(cycalendar::Appointment& Apm, bool UseDuration) const;
  void Apply(cycalendar::Appointment& Apm, bool UseDuration) const;
};

using AppmntRulePtr = std::shared_ptr<CAppmntRule>;

// Rules 1..AppmntRuleCount(); the settings window shares these objects.
AppmntRulePtr AppmntRule(int Index);
void SetAppmntRule(int Index, const AppmntRulePtr& Rule);
int AppmntRuleCount();
// The list's named capacity; the program itself does not ask for it.
int AppmntRuleCapacity();
// Count := n; the capacity becomes the next multiple of 10 (0 for 0), new positions empty.
void GrowAppmntRules(int n);
// Exactly n empty positions; count and capacity n.
void SetAppmntRuleCount(int n);

// Every rule in order on a new appointment.
void ApplyAppmntRules(cycalendar::Appointment& Apm, bool UseDuration);

// Reads "ApmRules.ini". Rules that read cleanly are kept; a missing file or a line that
// cannot be read is reported once in a warning bubble. False when anything went wrong.
bool LoadAppmntRules();
// Writes the list to "ApmRules.ini" in the user's data folder, replacing the file whole;
// on failure the warning bubble and the rules stay as they are. False on failure.
bool SaveAppmntRules();
// The text of the rules file for the current list (lines ending in CR LF).
QString AppmntRulesText();

}  // namespace calendar_commands
