/*
 * Makes the parts of the body once and then fills and stacks them from top to bottom.
 * ShowInformation and PlaceSteps each return the first free row below what they placed, which
 * serves as the Top of whatever comes next.
 */
#include "controls/FollowUpBody.h"

#include <algorithm>

#include "controls/DialogParts.h"

namespace {
// A list holding no row yet keeps this height.
constexpr int kMinListHeight = 20;
}  // namespace

FollowUpBody::FollowUpBody(QWidget* Body, const char* InformationName) {
  Information = DialogLabel(Body, InformationName, QString(), QRect(0, 0, 10, 10));
  Information->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Line = SeparatorLine(Body, "Line1");
  DoYouWant = DialogLabel(Body, "lblDoYouWant", QStringLiteral("Möchten Sie..."), QRect(0, 0, 10, 10), false);
  List = new ctlOBList(Body);
  List->setObjectName(QStringLiteral("List"));
}

int FollowUpBody::ShowInformation(const QString& Text, int Top, int Width) {
  Information->setText(Text);
  Information->setVisible(!Text.isEmpty());
  if (Text.isEmpty()) return Top;
  Information->setGeometry(0, Top, Width, Information->heightForWidth(Width));
  // QRect's bottom is the last row inside: Top 10 and height 40 give 49, so 50 is free.
  return Information->geometry().bottom() + 1;
}

void FollowUpBody::ClearSteps() {
  List->Clear();
  List->setClosed(false);
}

void FollowUpBody::AddStep(const QString& Text, const QString& Word) {
  List->setItemStringTag(List->AddItem(Text), Word);
}

int FollowUpBody::PlaceSteps(int Top, int Width) {
  // With Top 100 the question starts at 130 and the line lies at 116.
  const int questionTop = Top + StepsGap;
  Line->setGeometry(0, questionTop - LineAboveQuestion, Width, 1);
  DoYouWant->setGeometry(0, questionTop, Width, DoYouWant->sizeHint().height());
  // The list gets its final width before CalcSizes runs; its height follows from ListHeight.
  List->setGeometry(0, DoYouWant->geometry().bottom() + 1, Width, kMinListHeight);
  List->CalcSizes();
  List->resize(Width, std::max(List->ListHeight(), kMinListHeight));
  return List->geometry().bottom() + 1;
}

QString FollowUpBody::Word(int Row) const { return List->ItemStringTag(Row).toLower(); }
