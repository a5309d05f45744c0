#pragma once
// Fixture for the command engine tests: a fresh program folder per test, a host that
// records what the engine asks of the figure, and test actions handled by a hook:
//   "ok"                 succeeds
//   "fail" <answer>      sets the answer (warning icon) and fails
//   "out" <text>         writes the out text and succeeds
// Every action run is recorded as "word|arg1|arg2...".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "engine/ActionDispatcher.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "platform/Paths.h"
#include "TestSupport.h"

namespace enginetest {

struct Message {
  QString text;
  QString title;
  platform::AnswerIcon icon = platform::IconNone;
};

struct AlternativesShown {
  QString text;
  platform::AnswerIcon icon = platform::IconNone;
  QString title;
  QStringList entries;  // as shown (SkipFirst applied)
  QString cmdStr;
  int block = 0;
  engine::AlternativesList items;
};

class RecordingHost : public engine::EngineHost {
 public:
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    messages.append({Request.Text, Request.Title, Request.Icon});
    if (onMessage) {  // runs once
      const auto f = std::move(onMessage);
      onMessage = nullptr;
      f();
    }
    return platform::IdOk;
  }
  void ShowAlternatives(const QString& Text, platform::AnswerIcon Icon, const engine::AlternativesList& Items,
                        const QString& OrText, bool SkipFirst, int Block, const QString& CmdStr, bool) override {
    AlternativesShown a{Text, Icon, OrText, {}, CmdStr, Block, Items};
    for (int i = SkipFirst ? 2 : 1; i <= Items->Count(); ++i) a.entries << Items->ItemText(i);
    alternatives.append(a);
  }
  void ShowWelcome() override { figure << "welcome"; }
  void Minimize() override { figure << "minimize"; }
  void ClockOn() override { figure << "clock"; }
  void ShowMenu() override { figure << "menu"; }
  void Quit() override { figure << "quit"; }
  void StopInput() override { figure << "stopinput"; }
  void ShowStopWatch() override { figure << "stopwatch"; }

  QList<Message> messages;
  QList<AlternativesShown> alternatives;
  QStringList figure;
  std::function<void()> onMessage;  // called (once) while the next bubble is open
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    folder_ = testsupport::sandboxDir() + QStringLiteral("/prog%1/").arg(++counter);
    QDir().mkpath(folder_);
    platform::setProgramFolder(folder_);
    engine::setEngineHost(&host);
    engine::ClearAnswer();
    engine::CommandBlocks.clear();
    actions.clear();
    engine::setActionHook([this](const QString& word, const QStringList& args, int, QString& out) -> std::optional<bool> {
      actions << (QStringList{word} + args.mid(1)).join(u'|');
      if (word == u"ok") return true;
      if (word == u"fail") {
        engine::SetAnswer(args.value(1), engine::IconWarning);
        return false;
      }
      if (word == u"out") {
        out = args.value(1);
        return true;
      }
      return std::nullopt;
    });
  }
  void TearDown() override {
    engine::setActionHook(nullptr);
    engine::setEngineHost(nullptr);
    engine::CommandBlocks.clear();
  }

  QString folder() const { return folder_; }

  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(folder_ + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Command file text with "\n" line ends; "\\t" is not needed: real tabs are used.
  void writeCommands(const QString& name, const QString& text) { writeFile(name, text.toUtf8()); }

  // The standard block from this text, loaded as at start-up.
  void loadStandard(const QString& text) {
    writeCommands(QStringLiteral("Commands.obc"), text);
    engine::LoadCommandBlocks();
  }

  // A non-interactive top-level interpretation of the standard block.
  bool run(const QString& input, QString* returnText = nullptr, int depth = 1) {
    engine::AlternativesList none;
    QString out, title = QStringLiteral("|");
    const bool r = engine::InterpretInput(input, 0, depth, false, none, out, false, false, false, title, 0, QString(),
                                          false, false);
    if (returnText) *returnText = out;
    return r;
  }
  bool runInteractive(const QString& input, bool forceChoice = false) {
    return engine::InterpretTyped(input, forceChoice);
  }

  RecordingHost host;
  QStringList actions;

 private:
  QString folder_;
};

}  // namespace enginetest
