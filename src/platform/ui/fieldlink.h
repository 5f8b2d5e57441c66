#pragma once

#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace kolva::ui {

// Ties one control to one field of a data source's query: tells the control when to show
// the current record again, and writes the user's input into the field.
class FieldLink final : public QObject {
    Q_OBJECT
public:
    FieldLink(QObject* control, std::function<void()> refresh);

    [[nodiscard]] db::DataSource* dataSource() const { return m_source; }
    void setDataSource(db::DataSource* source);
    [[nodiscard]] const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);

    [[nodiscard]] db::Query* query() const;
    // The bound field of the open query, or null.
    [[nodiscard]] db::Field* field() const;
    // Whether the user's input may reach the field now (or after putting it into edit).
    [[nodiscard]] bool canModify() const;

    // Puts the query into edit state when the data source allows it; false, after telling
    // the user where needed, when the record cannot change now.
    bool edit();
    // Runs an assignment to the field guarded, after edit(). With quietConversion a value
    // the field cannot take is only reported by the false result (for half-typed text).
    bool write(const std::function<void(db::Field&)>& assign, bool quietConversion = false);

    // Shows the current record again, unless the change came from this control's writing.
    void refresh();

private:
    QPointer<db::DataSource> m_source;
    QString m_fieldName;
    std::function<void()> m_refresh;
    QMetaObject::Connection m_connections[4];
    bool m_writing = false;
};

} // namespace kolva::ui
