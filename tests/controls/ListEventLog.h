/*
 * Hooks a lambda onto each connected signal of one list, all appending to the same string list, so
 * a test can compare the order and arguments of a whole interaction in one go.
 */
#pragma once
// Records the list's events in order as short texts ("down 3 1", "click 3", "new 480").
#include <QObject>
#include <QStringList>

#include "controls/ctlOBList.h"

struct EventLog {
  QStringList events;
  // The lambdas capture this, so the log must stay in place and outlive the last signal.
  explicit EventLog(ctlOBList& l) {
    QObject::connect(&l, &ctlOBList::ItemClick, [this](int i) { events << QString("click %1").arg(i); });
    QObject::connect(&l, &ctlOBList::ItemCheck, [this](int i) { events << QString("check %1").arg(i); });
    QObject::connect(&l, &ctlOBList::ItemMouseDown,
                     [this](int i, int b) { events << QString("down %1 %2").arg(i).arg(b); });
    QObject::connect(&l, &ctlOBList::ItemRightClick, [this](int i) { events << QString("right %1").arg(i); });
    QObject::connect(&l, &ctlOBList::RightClick, [this] { events << "rightclick"; });
    QObject::connect(&l, &ctlOBList::StartDrag, [this](int i) { events << QString("drag %1").arg(i); });
    // The time is a fraction of a day: 1/3 times 1440 is 480 minutes, or 8:00.
    QObject::connect(&l, &ctlOBList::NewAppointmentAt,
                     [this](double t) { events << QString("new %1").arg(qRound(t * 1440)); });
  }
};
