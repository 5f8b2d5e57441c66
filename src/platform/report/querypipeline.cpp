/*
 * Adapts a query to the record interface a report reads. beginRead and endRead belong in pairs
 * around a run: the first stills the controls and notes the row, the second undoes both.
 */
#include "platform/report/querypipeline.h"

#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QCoreApplication>

namespace kolva::report {

void QueryPipeline::beginRead() {
    m_query.disableControls();
    m_savedRow = m_query.isActive() ? m_query.row() : -1;
}

void QueryPipeline::endRead() {
    // The row goes back before the controls wake, so they do not follow the jump. A query that was
    // closed at beginRead has -1 here and stays where reading ended.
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
    return field(name).value();
}

QString QueryPipeline::text(const QString& name) const {
    return field(name).displayText();
}

// A name the query lacks stops the run with an error for the user instead of printing a blank.
db::Field& QueryPipeline::field(const QString& name) const {
    if (db::Field* found = m_query.findField(name))
        return *found;
    throw ReportError(
        QCoreApplication::translate("kolva::report::Report",
                                    "O relatório usa o campo %1, que os dados não têm.")
            .arg(name));
}

} // namespace kolva::report
