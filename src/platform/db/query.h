#pragma once

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/result.h"
#include "platform/db/sqltext.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kolva::db {

class Database;
struct UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Handlers a screen hangs on a query. A "before" handler that throws stops the operation.
struct QueryEvents {
    using Handler = std::function<void(Query&)>;
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, onNewRecord, afterInsert;
    Handler beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, afterScroll;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A statement with named parameters and a cursor over its rows. The fetched result is the
// row store; only rows changed here are held beside it (cached updates), until they are
// applied through the update object and committed, or cancelled.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Database* database = nullptr, QObject* parent = nullptr);
    ~Query() override;

    [[nodiscard]] Database* database() const { return m_db; }
    void setDatabase(Database* database);

    // Statement text as lines; changing it closes the query.
    [[nodiscard]] const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text) { setSql(QStringList{text}); }
    void addSql(const QString& line);
    void clearSql() { setSql(QStringList{}); }
    [[nodiscard]] QString sqlText() const { return m_sql.join('\n'); }

    [[nodiscard]] ParamList& params() { return m_params; }
    [[nodiscard]] Param& paramByName(const QString& name) { return m_params.byName(name); }
    void setParam(const QString& name, const QVariant& value) { paramByName(name).setValue(value); }

    void open();
    void close();
    // Executes the statement; for statements that return no rows.
    void exec();
    [[nodiscard]] int rowsAffected() const { return m_rowsAffected; }
    // Closes and opens again, staying on the same row number when it still exists.
    void refresh();
    void prepare();
    void unprepare();
    [[nodiscard]] bool isPrepared() const;
    // A statement whose best plan depends on its values (a few rows for one user, a hundred
    // thousand for another) is planned anew at each open: prepare() then leaves it alone.
    // The server's plan kept for every execution is made without the values.
    void setPlanEachOpen(bool on) { m_planEachOpen = on; }
    // With plan-each-open: while the last open returned fewer rows than this, the next one
    // runs on a plan kept by the server (made without the values, so it costs no planning);
    // a result at or above it goes back to planning each open. 0 never keeps one.
    void setKeepPlanBelow(int rows) { m_keepPlanBelow = rows; }
    [[nodiscard]] bool isActive() const { return m_state != DataSetState::Inactive; }
    [[nodiscard]] DataSetState state() const { return m_state; }

    // Navigation over the rows. Row numbers count from 0.
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    void setRow(int row);
    [[nodiscard]] int row() const { return m_current; }
    [[nodiscard]] bool bof() const { return m_bof; }
    [[nodiscard]] bool eof() const { return m_eof; }
    [[nodiscard]] int recordCount() const { return int(m_rows.size()); }
    [[nodiscard]] bool isEmpty() const { return m_rows.empty(); }
    // Moves to the first row whose fields (names separated by ';') hold the values.
    bool locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});

    [[nodiscard]] int fieldCount() const { return int(m_fields.size()); }
    [[nodiscard]] Field& field(int index) const { return *m_fields.at(size_t(index)); }
    [[nodiscard]] Field* findField(const QString& name) const;
    // Throws when there is no such field.
    [[nodiscard]] Field& fieldByName(const QString& name) const;
    // Read access to any row without moving the cursor (what a grid paints).
    [[nodiscard]] QVariant valueAt(int row, int column) const;
    [[nodiscard]] QVariant oldValueAt(int row, int column) const;

    // Editing.
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a pending edit, if any.
    void checkBrowseMode();

    [[nodiscard]] bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    void setUpdateObject(const UpdateSql* update) { m_update = update; }
    [[nodiscard]] const UpdateSql* updateObject() const { return m_update; }
    [[nodiscard]] bool updatesPending() const;
    [[nodiscard]] UpdateStatus updateStatus() const;
    // Stores every cached change; inside its own transaction when none is running. On
    // failure the cache stays as it was, so the caller can roll back and try again.
    void applyUpdates();
    // Accepts the applied changes: what is now in the rows counts as fetched.
    void commitUpdates();
    // Undoes every cached change, deleted rows included.
    void cancelUpdates();

    // While disabled, no signal reaches the controls; enabling resynchronises them.
    void disableControls() { ++m_disabled; }
    void enableControls();
    [[nodiscard]] bool controlsDisabled() const { return m_disabled > 0; }

    QueryEvents events;

    // Used by Field.
    [[nodiscard]] QVariant currentValue(int column) const;
    [[nodiscard]] QVariant currentOldValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);
    [[nodiscard]] bool currentModified(int column) const;
    // Used by Database when it goes away first.
    void detachDatabase();

signals:
    void dataSetChanged();
    void recordChanged();
    void rowChanged(int row);
    void stateChanged();
    void scrolled();

private:
    struct CachedRow {
        UpdateStatus status = UpdateStatus::Unmodified;
        int source = -1; // row of the fetched result, -1 when inserted here
        QVariantList values;
        QVariantList committed; // values as last committed, when they differ from the result
        bool live = true;
    };
    struct RowRef {
        int source = -1;
        int cache = -1;
    };
    struct JournalEntry {
        enum Kind { Insert, Modify, Delete } kind;
        int position;
        RowRef ref;
        CachedRow before;
        int created = -1; // cache entry the operation made for a fetched row
    };

    void requireDatabase() const;
    void requireActive() const;
    void requireBrowse(const char* what) const;
    [[nodiscard]] Result run();
    void prepareNamed();
    [[nodiscard]] bool keepsPlanNow() const;
    void bindFields();
    void setState(DataSetState state);
    void moveTo(int row);
    void startInsert(int position);
    [[nodiscard]] QVariantList rowValues(int row) const;
    [[nodiscard]] QVariantList rowOldValues(int row) const;
    void applyRow(const CachedRow& row);
    void undo(const JournalEntry& entry);
    void undoLast();
    int cacheFor(int row);
    void notifyDataSet();
    void notify(void (Query::*signal)());

    Database* m_db = nullptr;
    QStringList m_sql;
    ParsedSql m_parsed;
    ParamList m_params;
    QByteArray m_preparedName;
    quint64 m_preparedGeneration = 0;
    bool m_planEachOpen = false;
    int m_keepPlanBelow = 0;
    int m_lastRows = -1; // rows of the last open of this statement; -1 before the first

    Result m_result;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<RowRef> m_rows;
    std::vector<CachedRow> m_cache;
    std::vector<JournalEntry> m_journal;

    DataSetState m_state = DataSetState::Inactive;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    QVariantList m_buffer;
    std::vector<bool> m_modified;
    int m_insertPosition = -1;

    bool m_cachedUpdates = false;
    const UpdateSql* m_update = nullptr;
    int m_rowsAffected = 0;
    int m_disabled = 0;
};

} // namespace kolva::db
