// The currency editor on the offscreen platform, worked with the mouse and the keyboard:
// what it lists and marks, renaming, re-basing, factors, new and deleted currencies, and
// that only OK changes the table and its file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FindControl.h"
#include "DriveControls.h"
#include "TestSupport.h"
#include "controls/ctlButton.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "tools/modConvert.h"
#include "tools/modCurrency.h"
#include "tools/ui/frmCurrencies.h"

using namespace tools;
using testsupport::findControl;

namespace {

class CurrencyEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
    QDir().mkpath(folder);
    platform::setProgramFolder(folder);
    QFile::remove(platform::userDataFolder() + QStringLiteral("Currency.ini"));
    ASSERT_TRUE(platform::writeFileAtomic(folder + QStringLiteral("Currency.ini"),
                                          QByteArray("EUR\t\t 1\r\nDEM\tEUR\t 0.511291881196218\r\n"
                                                     "DM\tDEM\t 1\r\nUSD\tEUR\t 0.9\r\n\r\n")));
    InitUnits();
    open();
  }

  // A new editor, shown and active, with its controls found by their names.
  void open() {
    form = std::make_unique<frmCurrencies>();
    form->show();
    form->Form_Show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    list = findControl<ctlOBList>(form.get(), "List");
    name = findControl<QLineEdit>(form.get(), "txtName");
    source = findControl<QComboBox>(form.get(), "cmbSource");
    factor1 = findControl<QLineEdit>(form.get(), "txtFactor1");
    factor2 = findControl<QLineEdit>(form.get(), "txtFactor2");
    isBase = findControl<QLabel>(form.get(), "lblIsBase");
    ASSERT_TRUE(list && name && source && factor1 && factor2 && isBase);
  }
  template <class T>
  T* control(const char* objectName) const {
    return findControl<T>(form.get(), QString::fromLatin1(objectName));
  }
  void click(const char* button) const { QTest::mouseClick(control<ctlButton>(button), Qt::LeftButton); }
  void select(const QString& currency) const { testsupport::clickListRow(list, row(currency)); }
  // Replaces a field's text as typed and leaves the field with Tab.
  void typeAndLeave(QLineEdit* field, const QString& text) const {
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  // A refused text empties the field, which takes the keyboard back.
  void expectRefused(QLineEdit* field, const char* text) const {
    EXPECT_TRUE(field->text().isEmpty()) << text;
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); })) << text;
  }
  // Chooses a base currency with the arrow keys (0 "(Keine)").
  void chooseSource(int index) const {
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(source, Qt::Key_Down);
    ASSERT_EQ(source->currentIndex(), index);
  }

  int row(const QString& currency) const {
    for (int i = 1; i <= list->ListCount(); ++i)
      if (list->ItemText(i) == currency) return i;
    return 0;
  }
  qint64 mark(const QString& currency) const { return list->Item(row(currency)).Icon; }
  QStringList sources() const {
    QStringList items;
    for (int i = 0; i < source->count(); ++i) items << source->itemText(i);
    return items;
  }
  QByteArray savedFile() const {
    QByteArray bytes;
    platform::readFile(platform::userDataFolder() + QStringLiteral("Currency.ini"), bytes);
    return bytes;
  }

  std::unique_ptr<frmCurrencies> form;
  ctlOBList* list = nullptr;
  QLineEdit* name = nullptr;
  QComboBox* source = nullptr;
  QLineEdit* factor1 = nullptr;
  QLineEdit* factor2 = nullptr;
  QLabel* isBase = nullptr;
};

}  // namespace

TEST_F(CurrencyEditor, ListsTheCurrenciesWithTheBaseMarked) {
  EXPECT_EQ(list->ListCount(), 4);
  EXPECT_EQ(mark(QStringLiteral("EUR")), 255);
  EXPECT_EQ(mark(QStringLiteral("DEM")), -2);
  EXPECT_EQ(control<QLabel>("lblTitle")->text(),
            QStringLiteral("Wählen Sie eine Währung aus der Liste aus oder klicken Sie auf \"Neu\"."));
  // The first currency is shown at once.
  EXPECT_EQ(list->SelectedItem(), 1);
  EXPECT_TRUE(control<ctlButton>("cmdDelete")->isEnabled());
  EXPECT_EQ(name->text(), QStringLiteral("EUR"));
  EXPECT_FALSE(isBase->isHidden());
  EXPECT_TRUE(factor1->isHidden());
  select(QStringLiteral("DEM"));
  EXPECT_TRUE(isBase->isHidden());
  EXPECT_EQ(factor2->text(), QStringLiteral("0,511291881196218"));
  // A long rate shows its first digits.
  EXPECT_EQ(factor2->cursorPosition(), 0);
  EXPECT_EQ(control<QLabel>("lblUnit2")->text(), QStringLiteral("EUR"));

  // With no currency left nothing is selected: only "Neu" remains to click.
  while (list->ListCount() > 0) {
    testsupport::clickListRow(list, 1);
    click("cmdDelete");
  }
  EXPECT_FALSE(control<ctlButton>("cmdDelete")->isEnabled());
  EXPECT_TRUE(name->isHidden());
  EXPECT_TRUE(isBase->isHidden());
  EXPECT_TRUE(factor1->isHidden());
  EXPECT_EQ(control<QLabel>("lblTitle")->text(), QStringLiteral("Klicken Sie auf \"Neu\", um eine Währung hinzuzufügen."));
}

TEST_F(CurrencyEditor, NoCurrencyIsOfferedAsBaseOfItsOwnBase) {
  // DM is based on DEM: neither may become the base of DEM.
  select(QStringLiteral("DEM"));
  EXPECT_EQ(sources(), (QStringList{"(Keine)", "EUR", "USD"}));
  // Every other currency rests on EUR.
  select(QStringLiteral("EUR"));
  EXPECT_EQ(sources(), (QStringList{"(Keine)"}));
  // DM may move to USD; DEM made a base currency of its own gets the red mark.
  select(QStringLiteral("DM"));
  EXPECT_EQ(sources(), (QStringList{"(Keine)", "EUR", "DEM", "USD"}));
  chooseSource(3);
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("DM")))->BaseUnit, QStringLiteral("USD"));
  EXPECT_EQ(control<QLabel>("lblUnit2")->text(), QStringLiteral("USD"));
  select(QStringLiteral("DEM"));
  chooseSource(0);
  EXPECT_TRUE(form->RowUnit(row(QStringLiteral("DEM")))->BaseUnit.isEmpty());
  EXPECT_EQ(mark(QStringLiteral("DEM")), 255);
  EXPECT_FALSE(isBase->isHidden());
  EXPECT_TRUE(factor1->isHidden());
}

TEST_F(CurrencyEditor, RenamingCarriesTheBasesAlongAndRefusesRepeats) {
  select(QStringLiteral("DEM"));
  typeAndLeave(name, QStringLiteral("  Mark "));
  EXPECT_EQ(list->ItemText(row(QStringLiteral("Mark"))), QStringLiteral("Mark"));
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("DM")))->BaseUnit, QStringLiteral("Mark"));
  select(QStringLiteral("EUR"));
  for (const char* refused : {"eur", "usd", "(keine)"}) {
    typeAndLeave(name, QString::fromUtf8(refused));
    expectRefused(name, refused);
  }
  // A tab pasted into the name is refused too (the Tab key itself leaves the field).
  QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
  name->setFocus();
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(name->text(), QStringLiteral("a\tb"));
  QTest::keyClick(name, Qt::Key_Tab);
  expectRefused(name, "a<tab>b");
  typeAndLeave(name, QString());  // an empty name gets the old one back
  EXPECT_EQ(name->text(), QStringLiteral("EUR"));
}

TEST_F(CurrencyEditor, FactorsSetTheRelation) {
  select(QStringLiteral("USD"));
  for (const char* refused : {"0", "abc"}) {
    typeAndLeave(factor2, QString::fromUtf8(refused));
    expectRefused(factor2, refused);
  }
  typeAndLeave(factor2, QString());  // an empty factor gets the old one back
  EXPECT_EQ(factor2->text(), QStringLiteral("0,9"));
  typeAndLeave(factor1, QStringLiteral("2"));
  typeAndLeave(factor2, QStringLiteral("3"));
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("USD")))->Relation, 1.5);
}

TEST_F(CurrencyEditor, NewAndDelete) {
  select(QStringLiteral("DEM"));
  click("cmdNew");
  click("cmdNew");
  EXPECT_EQ(row(QStringLiteral("Neu")), 3);  // below the selected row
  EXPECT_EQ(row(QStringLiteral("Neu2")), 4);
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("Neu")))->BaseUnit, QStringLiteral("EUR"));
  EXPECT_EQ(list->SelectedItem(), row(QStringLiteral("Neu2")));
  // Deleting the base makes every currency based on it a base (red).
  select(QStringLiteral("EUR"));
  click("cmdDelete");
  EXPECT_EQ(row(QStringLiteral("EUR")), 0);
  for (const char* currency : {"DEM", "USD", "Neu", "Neu2"}) {
    EXPECT_TRUE(form->RowUnit(row(QString::fromUtf8(currency)))->BaseUnit.isEmpty()) << currency;
    EXPECT_EQ(mark(QString::fromUtf8(currency)), 255) << currency;
  }
  EXPECT_EQ(mark(QStringLiteral("DM")), -2);
}

TEST_F(CurrencyEditor, OnlyOkChangesTheTableAndTheFile) {
  select(QStringLiteral("USD"));
  typeAndLeave(name, QStringLiteral("Dollar"));
  click("cmdCancel");
  EXPECT_TRUE(Currencies->Exists(QStringLiteral("USD")));
  EXPECT_TRUE(savedFile().isEmpty());

  open();
  select(QStringLiteral("USD"));
  // OK takes the name still being typed.
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Dollar"));
  click("cmdOK");
  EXPECT_FALSE(Currencies->Exists(QStringLiteral("USD")));
  ASSERT_TRUE(Currencies->Exists(QStringLiteral("Dollar")));
  EXPECT_EQ(savedFile(), QByteArray("EUR\t\t 1\r\nDEM\tEUR\t 0.511291881196218\r\nDM\tDEM\t 1\r\nDollar\tEUR\t 0.9\r\n\r\n"));
}
