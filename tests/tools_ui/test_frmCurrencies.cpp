// The currency editor on the offscreen platform: what it lists and marks, renaming,
// re-basing, factors, new and deleted currencies, and that only OK changes the table
// and its file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "tools/modConvert.h"
#include "tools/modCurrency.h"
#include "tools/ui/frmCurrencies.h"

using namespace tools;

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
    form = std::make_unique<frmCurrencies>();
    form->show();
    form->Form_Show();
  }

  int row(const QString& name) const {
    for (int i = 1; i <= form->List->ListCount; ++i)
      if (form->List->ItemText(i) == name) return i;
    return 0;
  }
  qint64 mark(const QString& name) const { return form->List->Item(row(name)).Icon; }
  QStringList sources() const {
    QStringList items;
    for (int i = 0; i < form->cmbSource->count(); ++i) items << form->cmbSource->itemText(i);
    return items;
  }
  QByteArray savedFile() const {
    QByteArray bytes;
    platform::readFile(platform::userDataFolder() + QStringLiteral("Currency.ini"), bytes);
    return bytes;
  }

  std::unique_ptr<frmCurrencies> form;
};

}  // namespace

TEST_F(CurrencyEditor, ListsTheCurrenciesWithTheBaseMarked) {
  EXPECT_EQ(form->List->ListCount, 4);
  EXPECT_EQ(mark(QStringLiteral("EUR")), 255);
  EXPECT_EQ(mark(QStringLiteral("DEM")), -2);
  EXPECT_EQ(form->lblTitle->text(),
            QStringLiteral("Wählen Sie eine Währung aus der Liste aus oder klicken Sie auf \"Neu\"."));
  // The first currency is shown at once.
  EXPECT_EQ(form->List->SelectedItem, 1);
  EXPECT_TRUE(form->cmdDelete->isEnabled());
  EXPECT_EQ(form->txtName->text(), QStringLiteral("EUR"));
  EXPECT_FALSE(form->lblIsBase->isHidden());
  EXPECT_TRUE(form->txtFactor1->isHidden());
  form->SelectRow(row(QStringLiteral("DEM")));
  EXPECT_TRUE(form->lblIsBase->isHidden());
  EXPECT_EQ(form->txtFactor2->text(), QStringLiteral("0,511291881196218"));
  // A long rate shows its first digits.
  EXPECT_EQ(form->txtFactor2->cursorPosition(), 0);
  EXPECT_EQ(form->lblUnit2->text(), QStringLiteral("EUR"));

  // With no currency left nothing is selected: only "Neu" remains to click.
  while (form->List->ListCount > 0) {
    form->SelectRow(1);
    form->cmdDelete_Click();
  }
  EXPECT_FALSE(form->cmdDelete->isEnabled());
  EXPECT_TRUE(form->txtName->isHidden());
  EXPECT_TRUE(form->lblIsBase->isHidden());
  EXPECT_TRUE(form->txtFactor1->isHidden());
  EXPECT_EQ(form->lblTitle->text(), QStringLiteral("Klicken Sie auf \"Neu\", um eine Währung hinzuzufügen."));
}

TEST_F(CurrencyEditor, NoCurrencyIsOfferedAsBaseOfItsOwnBase) {
  // DM is based on DEM: neither may become the base of DEM.
  form->SelectRow(row(QStringLiteral("DEM")));
  EXPECT_EQ(sources(), (QStringList{"(Keine)", "EUR", "USD"}));
  // Every other currency rests on EUR.
  form->SelectRow(row(QStringLiteral("EUR")));
  EXPECT_EQ(sources(), (QStringList{"(Keine)"}));
  // DM may move to USD; DEM made a base currency of its own gets the red mark.
  form->SelectRow(row(QStringLiteral("DM")));
  EXPECT_EQ(sources(), (QStringList{"(Keine)", "EUR", "DEM", "USD"}));
  form->cmbSource->setCurrentIndex(3);
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("DM")))->BaseUnit, QStringLiteral("USD"));
  EXPECT_EQ(form->lblUnit2->text(), QStringLiteral("USD"));
  form->SelectRow(row(QStringLiteral("DEM")));
  form->cmbSource->setCurrentIndex(0);
  EXPECT_TRUE(form->RowUnit(row(QStringLiteral("DEM")))->BaseUnit.isEmpty());
  EXPECT_EQ(mark(QStringLiteral("DEM")), 255);
  EXPECT_FALSE(form->lblIsBase->isHidden());
  EXPECT_TRUE(form->txtFactor1->isHidden());
}

TEST_F(CurrencyEditor, RenamingCarriesTheBasesAlongAndRefusesRepeats) {
  form->SelectRow(row(QStringLiteral("DEM")));
  form->txtName->setText(QStringLiteral("  Mark "));
  EXPECT_TRUE(form->ValidateName());
  EXPECT_EQ(form->List->ItemText(row(QStringLiteral("Mark"))), QStringLiteral("Mark"));
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("DM")))->BaseUnit, QStringLiteral("Mark"));
  form->SelectRow(row(QStringLiteral("EUR")));
  for (const char* refused : {"eur", "usd", "(keine)", "a\tb"}) {
    form->txtName->setText(QString::fromUtf8(refused));
    EXPECT_FALSE(form->ValidateName()) << refused;
    EXPECT_TRUE(form->txtName->text().isEmpty());
  }
  form->txtName->setText(QString());
  EXPECT_TRUE(form->ValidateName());  // an empty name gets the old one back
  EXPECT_EQ(form->txtName->text(), QStringLiteral("EUR"));
}

TEST_F(CurrencyEditor, FactorsSetTheRelation) {
  form->SelectRow(row(QStringLiteral("USD")));
  for (const char* refused : {"0", "abc"}) {
    form->txtFactor2->setText(QString::fromUtf8(refused));
    EXPECT_FALSE(form->ValidateFactor(form->txtFactor2)) << refused;
    EXPECT_TRUE(form->txtFactor2->text().isEmpty());
  }
  form->txtFactor2->setText(QString());
  EXPECT_TRUE(form->ValidateFactor(form->txtFactor2));
  EXPECT_EQ(form->txtFactor2->text(), QStringLiteral("0,9"));
  form->txtFactor1->setText(QStringLiteral("2"));
  EXPECT_TRUE(form->ValidateFactor(form->txtFactor1));
  form->txtFactor2->setText(QStringLiteral("3"));
  EXPECT_TRUE(form->ValidateFactor(form->txtFactor2));
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("USD")))->Relation, 1.5);
}

TEST_F(CurrencyEditor, NewAndDelete) {
  form->SelectRow(row(QStringLiteral("DEM")));
  form->cmdNew_Click();
  form->cmdNew_Click();
  EXPECT_EQ(row(QStringLiteral("Neu")), 3);  // below the selected row
  EXPECT_EQ(row(QStringLiteral("Neu2")), 4);
  EXPECT_EQ(form->RowUnit(row(QStringLiteral("Neu")))->BaseUnit, QStringLiteral("EUR"));
  EXPECT_EQ(form->List->SelectedItem, row(QStringLiteral("Neu2")));
  // Deleting the base makes every currency based on it a base (red).
  form->SelectRow(row(QStringLiteral("EUR")));
  form->cmdDelete_Click();
  EXPECT_EQ(row(QStringLiteral("EUR")), 0);
  for (const char* name : {"DEM", "USD", "Neu", "Neu2"}) {
    EXPECT_TRUE(form->RowUnit(row(QString::fromUtf8(name)))->BaseUnit.isEmpty()) << name;
    EXPECT_EQ(mark(QString::fromUtf8(name)), 255) << name;
  }
  EXPECT_EQ(mark(QStringLiteral("DM")), -2);
}

TEST_F(CurrencyEditor, OnlyOkChangesTheTableAndTheFile) {
  form->SelectRow(row(QStringLiteral("USD")));
  form->txtName->setText(QStringLiteral("Dollar"));
  form->cmdCancel_Click();
  EXPECT_TRUE(Currencies->Exists(QStringLiteral("USD")));
  EXPECT_TRUE(savedFile().isEmpty());

  form = std::make_unique<frmCurrencies>();
  form->show();
  form->SelectRow(row(QStringLiteral("USD")));
  form->txtName->setText(QStringLiteral("Dollar"));
  form->cmdOK_Click();
  EXPECT_FALSE(Currencies->Exists(QStringLiteral("USD")));
  ASSERT_TRUE(Currencies->Exists(QStringLiteral("Dollar")));
  EXPECT_EQ(savedFile(), QByteArray("EUR\t\t 1\r\nDEM\tEUR\t 0.511291881196218\r\nDM\tDEM\t 1\r\nDollar\tEUR\t 0.9\r\n\r\n"));
}
