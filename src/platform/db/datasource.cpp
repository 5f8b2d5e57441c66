/*
 * Passes a query's change signals on to the controls, provided the source is enabled and no hold
 * is on. Changes held back are not queued: passes() notes that there were some, and the last
 * enableControls() stands in for them with one dataSetChanged().
 */
#include "platform/db/datasource.h"

#include "platform/db/query.h"

#include <utility>

namespace kolva::db {

DataSource::DataSource(QObject* parent)
    : QObject(parent) {}

void DataSource::setDataSet(Query* query) {
    if (query == m_query)
        return;
    for (auto& c : m_connections)
        disconnect(c);
    m_query = query;
    if (m_query) {
        // m_enabled is tested first, so a change ignored while the source is disabled is not
        // remembered as missed.
        m_connections[0] = connect(m_query, &Query::dataSetChanged, this, [this] {
            if (m_enabled && passes())
                emit dataSetChanged();
        });
        m_connections[1] = connect(m_query, &Query::recordChanged, this, [this] {
            if (m_enabled && passes())
                emit recordChanged();
        });
        m_connections[2] = connect(m_query, &Query::rowChanged, this, [this](int row) {
            if (m_enabled && passes())
                emit rowChanged(row);
        });
        m_connections[3] = connect(m_query, &Query::stateChanged, this, [this] {
            if (m_enabled && passes())
                emit stateChanged();
        });
        m_connections[4] = connect(m_query, &Query::scrolled, this, [this] {
            if (m_enabled && passes())
                emit scrolled();
        });
    }
    if (passes())
        emit dataSetChanged();
}

void DataSource::setEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    // Sent when switching off as well as on.
    if (passes())
        emit dataSetChanged();
}

bool DataSource::passes() {
    if (m_held == 0)
        return true;
    m_missed = true;
    return false;
}

void DataSource::enableControls() {
    // With two holds, the first call leaves one and returns; the second reaches zero, clears the
    // mark and emits if it was set. A surplus call does nothing.
    if (m_held == 0 || --m_held > 0 || !std::exchange(m_missed, false))
        return;
    emit dataSetChanged();
}

} // namespace kolva::db
