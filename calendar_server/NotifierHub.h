#pragma once
// This process's connection to the notifier hub cycalntf. The calendars of the process
// subscribe to it; every operation is sent to the hub and returns only when every
// calendar instance of the user (this one included) has handled its event. While it
// waits, events that arrive are handled, so two senders never block each other.
// When the hub goes away the connection is made again (the hub is started on demand).
#include "cycalendar/Types.h"
#include "notifier/HubProtocol.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <vector>

namespace platform {
class LocalSocket;
}

namespace cycalendar {

class NotifierHub : public QObject {
  Q_OBJECT
 public:
  // The process's hub, connected (the hub is started when none answers). Throws a
  // CalendarError when no hub can be reached or started.
  static NotifierHub& GetHub();
  // The process's hub object, connected or not.
  static NotifierHub& GetHubIfAny();
  // Between client calls: when the hub dropped this connection, the calendars catch up
  // with what they missed before they answer.
  void CatchUpIfDropped();

  void Subscribe(const CalendarPtr& calendar);

  void SendBeforeLoadFile(Long InstanceID, Long FileLong, const QString& Path);
  void SendBeforeLoadTasks(Long InstanceID, const QString& Path);
  void SendDelete(Long InstanceID, Appointment& Appointment, const QString& Path);
  void SendChange(Long InstanceID, Appointment& Appointment, const QString& Path);
  void SendAnythingChanged(Long InstanceID, const QString& Path);
  void SendWrite(Long InstanceID, Appointment& Appointment, const QString& Path);
  void SendSaved(Long InstanceID, Long FileLong, const QString& Path);
  void SendSRTChanged(Long InstanceID, const QString& Path);
  void SendCategoriesChanged(Long InstanceID, const QString& Path);
  void SendNewLoaded(Long InstanceID, const QString& Path);
  void SendTasksSaved(Long InstanceID, const QString& Path);
  void SendDeleteTask(Long InstanceID, Task& Task, const QString& Path);
  void SendChangeTask(Long InstanceID, Task& Task, const QString& Path);
  void SendAddTask(Long InstanceID, Task& Task, const QString& Path);

  // Appointments and tasks travel as their stored fields.
  static hub::AppointmentFields fieldsOf(Appointment& appointment);
  static AppointmentRealPtr appointmentFrom(const hub::AppointmentFields& fields);
  static hub::TaskFields fieldsOf(Task& task);
  static TaskPtr taskFrom(const hub::TaskFields& fields);

  bool isConnected() const;

  // The write order: while a calendar of this process holds it, no other instance stores,
  // changes, removes or loads, so IDs handed out here are free everywhere and a month read
  // from disk holds every change made elsewhere. Held for the life of the object; nested
  // objects share it. Inside an event handler it is not waited for (the holder may be the
  // one waiting for that handler).
  class Order {
   public:
    Order();
    ~Order();
    Order(const Order&) = delete;
    Order& operator=(const Order&) = delete;

   private:
    bool m_counted = false;
  };

  // Whether what this process writes now counts: it holds the write order on the
  // connection it has now (or handles an event whose sender holds it and waits for this
  // process), the hub has not dropped that connection, and no event was missed since the
  // calendars last caught up. Looks at the connection only,
  // without handling anything that waits on it: called while the data folder is locked.
  // A process that the hub dropped must not write what it holds: the others went on.
  bool MayWrite();
  // Whether this process is inside an operation under the write order or handles an
  // event: a save made there is part of that operation.
  bool InsideOperation() const { return m_orderDepth > 0 || m_dispatchDepth > 0; }
  bool InsideChangeGroup() const { return m_groupDepth > 0; }
  // An own appointment that taking in a file gave a free number (the file gave its number to
  // another's) is told anew under its new number. Its events held back for the change's end,
  // and one about to be sent as this process caught up, name the old number, where they
  // would store it over the other's: they go.
  void ForgetOldNumber(Long FileLong, Long ID);
  // Tells the hub that the holder of the write order is still there (while it waits for
  // something else than the hub).
  void KeepOrderAlive() { keepOrderAlive(); }

  // One change of several steps (an appointment moved to another month: taken out of the
  // old one, stored in the new one; a task completed: its appointment stored, the task
  // removed) reaches the others whole. From the first step to the last this process holds
  // the write order, so no other one writes meanwhile, and the events of the steps are
  // held back and sent together when the outermost group ends: another process never
  // holds, and so never writes, half of the change, whenever this one dies.
  class ChangeGroup {
   public:
    ChangeGroup();
    ~ChangeGroup();
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

   private:
    Order m_order;
  };

  // Fails with a CalendarError (in German) when the hub could not relay the appointment:
  // a text beyond its limit or a date outside the calendar's range.
  static void CheckAppointment(Appointment& appointment);

 private:
  NotifierHub();
  ~NotifierHub() override;

  bool connectOrStart(int timeoutMs);
  void ensureConnected();
  static void checkRelayable(const hub::Body& body);
  void send(const hub::Body& body);
  // Sends the events a change group held back, together.
  void sendHeld();
  // Whether the event stores or changes an appointment under one of the old numbers noted
  // after the first since of them.
  bool namesOldNumber(const hub::Body& b, size_t since) const;
  // Waits until the hub says that every receiver handled the operation seq.
  void waitForDone(quint64 seq, hub::Op op);
  void pump();
  // Whether pump() has something to handle now (what waits for the end of a handler does
  // not count).
  bool hasWork() const;
  void dispatch(const hub::Message& message);
  // Another instance's change of several steps (an appointment moved, a task completed)
  // arrives as a run of events. Before the first is handled, every month and the task list
  // the run touches is read (reading may wait for the others, who are answered meanwhile),
  // so that the steps are then taken in one after the other with no wait in between: no
  // month or task list this process writes for another one holds only part of the change.
  // from: the run's first event in m_incoming; m_readied says how many of the events to
  // come are readied so.
  void readyForChanges(qsizetype from);
  // The events of the run that begins at from: the changes of entries of one sender that
  // follow each other (what else the hub sent between them is no event).
  qsizetype changeRunLength(qsizetype from) const;
  void readyFor(const hub::Body& body);
  void connectionLost();
  void scheduleReconnect();
  // Catches up as soon as the event loop runs again (CatchUpIfDropped).
  void scheduleCatchUp();
  // Takes in what waits on the socket; notices a hub that dropped this connection.
  void takeInWaiting();
  void acquireOrder();
  void waitForOrder();
  void releaseOrder();
  // Asked for the write order again after the hub dropped this connection while it was
  // held: what the others did meanwhile is caught up with before anything is written.
  void regainOrder();
  // While the order is held and the event loop runs (a modal window, a file dialog), the
  // hub hears from this process, so it is not taken for stuck and dropped.
  void keepOrderAlive();
  // After the hub dropped this connection: the calendars catch up with what they missed.
  void catchUp();

  platform::LocalSocket* m_socket = nullptr;
  QByteArray m_buffer;
  QList<hub::Message> m_incoming;
  QSet<quint64> m_done;
  quint64 m_nextSeq = 1;
  std::vector<std::weak_ptr<Calendar>> m_subscribers;
  bool m_reconnectScheduled = false;
  QSet<quint64> m_granted;
  quint64 m_waitingSeq = 0;  // the Order being waited for
  int m_orderDepth = 0;
  bool m_orderHeld = false;
  // The connection went away while the order was held: the next use must ask again.
  bool m_orderLost = false;
  QTimer m_orderAlive;
  int m_dispatchDepth = 0;
  qsizetype m_readied = 0;
  // Change groups open, and the events they held back.
  int m_groupDepth = 0;
  std::vector<hub::Body> m_held;
  // The old numbers (month, number) of own appointments renumbered in the current operation.
  std::vector<std::pair<Long, Long>> m_oldNumbers;
  // Counts the connections made; the one an event being handled came on.
  quint64 m_connection = 0;
  quint64 m_dispatchConnection = 0;
  // Events may have been missed: the connection was lost while calendars were subscribed.
  bool m_missed = false;
  bool m_catchingUp = false;
  bool m_catchUpScheduled = false;
};

}  // namespace cycalendar
