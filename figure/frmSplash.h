#pragma once
// frmSplash: the borderless start picture with soft edges over the screen behind it. It is
// the launcher's splash, the notice that the program already runs (closes after 8 seconds
// or at a click) and, opened from the about window, the credits roll.
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace figure {

// One column of the credits roll: a text per row (1 heading, 2 role or running text,
// 3 name) and the distance in pixels to the next entry.
struct CreditEntry {
  std::array<QString, 3> Text;
  int Spacing = 50;
};

// The roll's entries for a user name.
std::vector<CreditEntry> BuildCreditEntries(const QString& userName);
// Spaces the entries so that in every row the next non-empty text starts at least 30
// pixels after the end of the previous one; width measures a text in pixels.
void LayoutCreditEntries(std::vector<CreditEntry>& entries, const std::function<int(const QString&)>& width);

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 410;
  static constexpr int kHeight = 343;

  explicit frmSplash(QWidget* parent = nullptr);
  ~frmSplash() override;

  // The already-running notice.
  void InitRestart();
  // The credits roll (opened by the about window).
  void InitFromAbout();

  bool RestartNotice() const { return restartNotice_; }
  // The window's picture: the copied screen with the start picture blended over it.
  const QImage& Picture() const { return picture_; }
  // The credits strip as drawn last.
  const QImage& CreditsStrip() const { return strip_; }
  const std::vector<CreditEntry>& Credits() const { return credits_; }
  int FirstCredit() const { return FirstCredit_; }
  // One step of the roll (the 20 ms timer's tick).
  void tmrCredits_Timer();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void DrawCredits();
  QString text(int i, int r) const;  // entry i (1-based), row r (1 to 3); empty outside
  int textWidth(const QString& s) const;

  QLabel* imgSubtitle;
  QLabel* lblRestart;
  // The roll's step, the roll's check for another window in front, the notice's end.
  QTimer* tmrCredits;
  QTimer* tmrAutoClose;
  QTimer* tmrClose;

  QImage picture_;
  QImage picSrc_;
  QImage strip_;
  bool fromAbout_ = false;
  bool restartNotice_ = false;
  bool unloaded_ = false;
  bool hadForeground_ = false;
  std::vector<CreditEntry> credits_;  // entry i at index i - 1
  int CreditLineHeight = 0;
  int FirstCredit_ = 1;
  int FirstCreditX = 500;
  int RollX = 500;
  std::array<int, 4> PinnedEntry{};  // per row 1..3
  std::array<int, 4> PinnedPos{};
};

// The launcher's splash: shown, and closed again.
void ShowLauncherSplash();
void CloseLauncherSplash();
// Shows the already-running notice and returns once it has closed.
void RunAlreadyRunningNotice();

}  // namespace figure
