#include "platform/db/datasource.h"

#include "platform/db/query.h"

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
        m_connections[0] = connect(m_query, &Query::dataSetChanged, this, [this] {
            if (m_enabled)
                emit dataSetChanged();
        });
        m_connections[1] = connect(m_query, &Query::recordChanged, this, [this] {
            if (m_enabled)
                emit recordChanged();
        });
        m_connections[2] = connect(m_query, &Query::rowChanged, this, [this](int row) {
            if (m_enabled)
                emit rowChanged(row);
        });
        m_connections[3] = connect(m_query, &Query::stateChanged, this, [this] {
            if (m_enabled)
                emit stateChanged();
        });
        m_connections[4] = connect(m_query, &Query::scrolled, this, [this] {
            if (m_enabled)
                emit scrolled();
        });
    }
    emit dataSetChanged();
}

void DataSource::setEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    emit dataSetChanged();
}

} // namespace kolva::db
