/*
 * Carries changes both ways between a control and its field. The source's signals all lead to
 * refresh, which calls the control back; input goes through write, which first calls edit and then
 * runs the assignment guarded. m_writing is set during both steps, so the signals they cause do
 * not overwrite what the user is typing.
 */
#include "platform/ui/fieldlink.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QScopedValueRollback>

#include <stdexcept>

namespace kolva::ui {

using db::DataSetState;

FieldLink::FieldLink(QObject* control, std::function<void()> refresh)
    : QObject(control)
    , m_refresh(std::move(refresh)) {}

void FieldLink::setDataSource(db::DataSource* source) {
    if (source == m_source)
        return;
    // The former source must no longer refresh this control.
    for (auto& c : m_connections)
        disconnect(c);
    m_source = source;
    if (source) {
        using db::DataSource;
        m_connections[0] = connect(source, &DataSource::dataSetChanged, this, &FieldLink::refresh);
        m_connections[1] = connect(source, &DataSource::recordChanged, this, &FieldLink::refresh);
        m_connections[2] = connect(source, &DataSource::stateChanged, this, &FieldLink::refresh);
        m_connections[3] = connect(source, &DataSource::scrolled, this, &FieldLink::refresh);
    }
    refresh();
}

void FieldLink::setFieldName(const QString& name) {
    m_fieldName = name;
    refresh();
}

db::Query* FieldLink::query() const {
    return m_source ? m_source->dataSet() : nullptr;
}

db::Field* FieldLink::field() const {
    db::Query* q = query();
    // A query that is not null implies m_source is not null, so isEnabled is asked last.
    if (!q || !q->isActive() || m_fieldName.isEmpty() || !m_source->isEnabled())
        return nullptr;
    return q->findField(m_fieldName);
}

bool FieldLink::canModify() const {
    const db::Field* f = field();
    if (!f || f->readOnly)
        return false;
    const DataSetState state = query()->state();
    // Outside Edit and Insert, input is accepted only if the source may start editing by itself.
    return state == DataSetState::Edit || state == DataSetState::Insert || m_source->autoEdit;
}

bool FieldLink::edit() {
    if (!canModify())
        return false;
    // The control already shows what the user typed; the state change must not reset it.
    QScopedValueRollback quiet(m_writing, true);
    return runGuarded([this] { query()->edit(); });
}

bool FieldLink::write(const std::function<void(db::Field&)>& assign, bool quietConversion) {
    if (!edit())
        return false;
    // Looked up after edit(), so that the pointer fits the query as the state change left it.
    db::Field* f = field();
    if (!f)
        return false;
    // The flag set in edit() was restored when that call returned, so it is set again for the
    // assignment.
    QScopedValueRollback quiet(m_writing, true);
    bool converted = true;
    const bool ran = runGuarded([&] {
        try {
            assign(*f);
        } catch (const std::invalid_argument&) {
            if (!quietConversion)
                throw;
            // Caught inside the guard, the error goes unreported: ran is true, converted is false,
            // and the caller gets false.
            converted = false;
        }
    });
    return ran && converted;
}

void FieldLink::refresh() {
    // Other controls have links with flags of their own and still refresh; a control whose write
    // failed has to show the field itself.
    if (!m_writing && m_refresh)
        m_refresh();
}

} // namespace kolva::ui
