// Frames keep their delays: a chain played on the real timer shows each frame for its
// own delay, measured on a steady clock.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <map>
#include <string>

#include "figure/AnimationPlayer.h"

using namespace figure;

namespace {

// Sets the timer to each frame's delay as the figure window does when it draws a frame.
struct TimedFigure : AnimationPlayerHost {
  explicit TimedFigure(std::map<long, int> delays) : delays(std::move(delays)) {}
  void DrawFigureFrame(long frame, bool, bool, bool) override {
    shown.push_back({frame, clock.elapsed()});
    const int delay = delays.at(frame);
    player->setFrameDelay(delay);
  }
  void DoAction(const QString&) override {}
  AnimationPtr TopStateAnimation() override { return nullptr; }
  bool InStandbyState() override { return false; }

  std::map<long, int> delays;
  std::vector<std::pair<long, qint64>> shown;
  QElapsedTimer clock;
  AnimationPlayer* player = nullptr;
};

}  // namespace

// A busy machine can hold a timer back now and then: a run whose frames miss their delays is
// played again (up to three runs); a frame shown for another frame's delay misses in every run.
TEST(FrameTiming, EachFrameLastsItsDelay) {
  const std::map<long, int> delays{{1, 100}, {2, 60}, {3, 160}, {4, 100}, {5, 40}, {6, 200}};
  std::string misses;
  for (int run = 0; run < 3; ++run) {
    TimedFigure host(delays);
    AnimationPlayer player(host);
    host.player = &player;
    auto chain = std::make_shared<CAnimation>();
    chain->StartFrame = 1;
    chain->EndFrame = 6;
    player.setCurrentAnimation(chain);
    host.clock.start();
    player.tmrAni_Timer();
    player.StartTicking();
    const bool allShown = QTest::qWaitFor([&] { return host.shown.size() >= 6; }, 3000);
    player.StopTicking();
    ASSERT_TRUE(allShown) << "only " << host.shown.size() << " of 6 frames shown in 3 s";
    misses.clear();
    for (size_t i = 0; i + 1 < 6; ++i) {
      const long frame = host.shown[i].first;
      const qint64 lasted = host.shown[i + 1].second - host.shown[i].second;
      if (std::abs(double(lasted) - double(delays.at(frame))) > 12.0)
        misses += "frame " + std::to_string(frame) + " lasted " + std::to_string(lasted) + " ms; ";
    }
    if (misses.empty()) break;
  }
  EXPECT_EQ(misses, "");
}
