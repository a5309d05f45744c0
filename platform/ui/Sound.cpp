#include "platform/ui/Sound.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStandardPaths>
#include <QStringList>
#include <QtMath>
#include <canberra.h>

#include "platform/LibraryFunction.h"
#include "platform/MessageBox.h"

namespace platform {

namespace {

std::function<void(const QString&)>& recorder() {
  static std::function<void(const QString&)> r;
  return r;
}

constexpr int kTones[] = {450, 500, 550, 600, 650};
constexpr int kToneMs = 100;
constexpr int kSampleRate = 22050;

// libcanberra, opened with the first sound so that a start without sounds does not load
// it and what it pulls in (the codecs, the sound theme's cache). All functions are found
// or none is used.
struct Canberra {
  decltype(&ca_context_create) create = nullptr;
  decltype(&ca_context_change_props) changeProps = nullptr;
  decltype(&ca_context_open) open = nullptr;
  decltype(&ca_context_play) play = nullptr;
  decltype(&ca_context_destroy) destroy = nullptr;
  bool available = false;
};

const Canberra& canberra() {
  static const Canberra lib = [] {
    Canberra c;
    QLibrary so(QStringLiteral("canberra"), 0);
    if (!so.load()) return c;
    c.available = platform::resolveFunction(so, "ca_context_create", c.create) &&
                  platform::resolveFunction(so, "ca_context_change_props", c.changeProps) &&
                  platform::resolveFunction(so, "ca_context_open", c.open) &&
                  platform::resolveFunction(so, "ca_context_play", c.play) &&
                  platform::resolveFunction(so, "ca_context_destroy", c.destroy);
    // The library stays loaded for the rest of the run: QLibrary does not unload it.
    return c;
  }();
  return lib;
}

// The sound context, opened on first use; null when the desktop has no sound.
ca_context* context() {
  static ca_context* ctx = [] {
    const Canberra& ca = canberra();
    ca_context* c = nullptr;
    if (!ca.available || ca.create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
    ca.changeProps(c, CA_PROP_APPLICATION_NAME, "Calyra Orbelin", CA_PROP_APPLICATION_ID, "orbelin", nullptr);
    if (ca.open(c) != CA_SUCCESS) {
      ca.destroy(c);
      return static_cast<ca_context*>(nullptr);
    }
    return c;
  }();
  return ctx;
}

void playEvent(const QString& name) {
  if (recorder()) {
    recorder()(name);
    return;
  }
  ca_context* c = context();
  if (!c) return;
  const QByteArray id = name.toUtf8();
  const auto play = canberra().play;
  int rc = play(c, 0, CA_PROP_EVENT_ID, id.constData(), nullptr);
  // Not every theme has every sound.
  if (rc == CA_ERROR_NOTFOUND && name != QLatin1String("bell"))
    play(c, 0, CA_PROP_EVENT_ID, "bell", nullptr);
}

// The alarm tones as a WAV file (16-bit mono PCM), written once per run.
QString alarmFile() {
  static QString path;
  if (!path.isEmpty() && QFile::exists(path)) return path;
  QByteArray samples;
  QDataStream pcm(&samples, QIODevice::WriteOnly);
  pcm.setByteOrder(QDataStream::LittleEndian);
  const int perTone = kSampleRate * kToneMs / 1000;
  for (int hz : kTones) {
    for (int i = 0; i < perTone; ++i) {
      // A short fade at both ends keeps the tones from clicking.
      const double edge = std::min({1.0, i / 200.0, (perTone - i) / 200.0});
      pcm << qint16(qRound(12000.0 * edge * std::sin(2 * M_PI * hz * i / kSampleRate)));
    }
  }
  QByteArray wav;
  QDataStream out(&wav, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples.size());
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(kSampleRate) << quint32(kSampleRate * 2) << quint16(2)
      << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples.size());
  wav += samples;

  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QString file = folder + QStringLiteral("/orbelin-alarm.wav");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size()) return QString();
  path = file;
  return path;
}

}  // namespace

QString SoundNameOfType(long type) {
  switch (type) {
    case MbCritical: return QStringLiteral("dialog-error");
    case MbQuestion: return QStringLiteral("dialog-question");
    case MbExclamation: return QStringLiteral("dialog-warning");
    case MbInformation: return QStringLiteral("dialog-information");
    default: return QStringLiteral("bell");
  }
}

void PlayIconBeep(long Icon) {
  long type = 0;
  switch (Icon) {
    case IconError: type = MbCritical; break;
    case IconQuestion: type = MbQuestion; break;
    case IconWarning: type = MbExclamation; break;
    case IconInformation: type = MbInformation; break;
    default: break;
  }
  playEvent(SoundNameOfType(type));
}

void PlayAlarmTones() {
  if (recorder()) {
    QStringList hz;
    for (int t : kTones) hz << QString::number(t);
    recorder()(QStringLiteral("tones ") + hz.join(QLatin1Char(',')));
    return;
  }
  ca_context* c = context();
  if (!c) return;
  const QString file = alarmFile();
  if (file.isEmpty()) return;
  canberra().play(c, 0, CA_PROP_MEDIA_FILENAME, QFile::encodeName(file).constData(), nullptr);
}

void PlaySystemSound(long n) {
  if (n == 0) return;
  playEvent(SoundNameOfType(n < 0 ? 0 : n));
}

void setSoundRecorder(std::function<void(const QString&)> recorder_) { recorder() = std::move(recorder_); }

}  // namespace platform
