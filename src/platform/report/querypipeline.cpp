#include "platform/report/querypipeline.h"

#include "platform/db/query.h"

namespace kolva::report {

void QueryPipeline::beginRead() {
    m_query.disableControls();
    m_savedRow = m_query.isActive() ? m_query.row() : -1;
}

void QueryPipeline::endRead() {
    if (m_savedRow >= 0 && m_query.isActive())
        m_query.setRow(m_savedRow);
    m_query.enableControls();
}

void QueryPipeline::first() {
    if (!m_query.isActive())
        m_query.open();
    m_query.first();
}

void QueryPipeline::next() {
    m_query.next();
}

bool QueryPipeline::eof() const {
    return !m_query.isActive() || m_query.eof();
}

QVariant QueryPipeline::value(const QString& name) const {
    return m_query.fieldByName(name).value();
}

QString QueryPipeline::text(const QString& name) const {
    return m_query.fieldByName(name).displayText();
}

} // namespace kolva::report
