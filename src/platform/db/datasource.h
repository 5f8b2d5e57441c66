#pragma once

#include <QObject>
#include <QPointer>

namespace kolva::db {

class Query;

// Links a query to the controls that show and edit it.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);

    [[nodiscard]] Query* dataSet() const { return m_query; }
    void setDataSet(Query* query);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Whether typing into a control puts the query into edit state by itself.
    bool autoEdit = true;

signals:
    // The rows as a whole changed (opened, closed, rows added or removed).
    void dataSetChanged();
    // The current record's values changed.
    void recordChanged();
    void rowChanged(int row);
    void stateChanged();
    void scrolled();

private:
    QPointer<Query> m_query;
    QMetaObject::Connection m_connections[5];
    bool m_enabled = true;
};

} // namespace kolva::db
