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

    // While disabled, the controls hear nothing and keep what they show; the last enabling
    // has them show the data set again once, if anything changed meanwhile.
    void disableControls() { ++m_held; }
    void enableControls();
    [[nodiscard]] bool controlsDisabled() const { return m_held > 0; }

signals:
    // The rows as a whole changed (opened, closed, rows added or removed).
    void dataSetChanged();
    // The current record's values changed.
    void recordChanged();
    void rowChanged(int row);
    void stateChanged();
    void scrolled();

private:
    // Whether a change may reach the controls now; one held back is remembered.
    [[nodiscard]] bool passes();

    QPointer<Query> m_query;
    QMetaObject::Connection m_connections[5];
    bool m_enabled = true;
    int m_held = 0;
    bool m_missed = false;
};

} // namespace kolva::db
