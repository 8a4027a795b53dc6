/*
 * Two triggers lead to one run: the engine's schedule callback arms an application-wide event
 * filter and a one-second timer together, and the first run disarms both.
 */
#include "core/isam/DeferredDamageChecks.h"

#include "core/isam/Isam.h"

#include <QCoreApplication>
#include <QEvent>

DeferredDamageChecks::DeferredDamageChecks(qint64 fromBytes)
{
    m_latest.setSingleShot(true);
    m_latest.setInterval(1000);
    connect(&m_latest, &QTimer::timeout, this, &DeferredDamageChecks::run);
    SetDeferredDamageChecks([this] { arm(); }, fromBytes);
}

DeferredDamageChecks::~DeferredDamageChecks()
{
    // The callback holds this object's pointer, so the engine must drop it before the object goes.
    SetDeferredDamageChecks({}, 0);
}

void DeferredDamageChecks::arm()
{
    if (m_armed)
        return;
    m_armed = true;
    m_painted = false;
    QCoreApplication::instance()->installEventFilter(this);
    m_latest.start();
}

bool DeferredDamageChecks::eventFilter(QObject* watched, QEvent* event)
{
    // The paint that shows the first screen goes on to the end; the check comes after it.
    if (event->type() == QEvent::Paint && m_armed && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &DeferredDamageChecks::run);
    }
    return QObject::eventFilter(watched, event);
}

void DeferredDamageChecks::run()
{
    if (!m_armed)
        return;
    // Cleared before the checks run: inside a unit of work they call the schedule again, and arm()
    // would ignore that while still armed.
    m_armed = false;
    m_latest.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    VmxRunDeferredChecks();
}
