/*
 * Runs a statement and presents its rows as an editable record set with a cursor. Each entry of
 * m_rows points to a row of the fetched result, to a changed copy in m_cache, or both; the record
 * being edited lives in m_buffer until post() moves it into the cache. The change is then either
 * written at once through the update object's SQL or kept, with m_journal recording how to take it
 * back. With cached updates, applyUpdates() sends the kept changes and commitUpdates() afterwards
 * marks them as stored. Navigation posts an open edit first, and signals are held back while
 * controls are disabled.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/updatesql.h"

#include <QRandomGenerator>

#include <atomic>

namespace kolva::db {

namespace {

void fire(const QueryEvents::Handler& handler, Query& q) {
    if (handler)
        handler(q);
}

// Null matches only null. The options affect only the text comparison at the end, where a is the
// row's value and b the one sought: with both options set, "Silva" matches "sil", but "sil" does
// not match "Silva".
bool sameValue(const QVariant& a, const QVariant& b, FieldType type, LocateOptions options) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
        return a.toDouble() == b.toDouble();
    case FieldType::Date:
        return a.toDate() == b.toDate();
    case FieldType::DateTime:
        return a.toDateTime() == b.toDateTime();
    default:
        break;
    }
    const QString sa = a.toString();
    const QString sb = b.toString();
    const auto cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return options.partialKey ? sa.startsWith(sb, cs) : sa.compare(sb, cs) == 0;
}

} // namespace

Query::Query(Database* database, QObject* parent)
    : QObject(parent) {
    setDatabase(database);
}

Query::~Query() {
    try {
        unprepare();
    } catch (...) {
        // The connection may already be gone; its statements went with it.
    }
    if (m_db)
        m_db->detach(this);
}

void Query::setDatabase(Database* database) {
    if (database == m_db)
        return;
    // The prepared statement belongs to the old session, so it has to be released while m_db still
    // points there.
    close();
    unprepare();
    if (m_db)
        m_db->detach(this);
    m_db = database;
    if (m_db)
        m_db->attach(this);
}

// Lets go of the session without sending DEALLOCATE or firing the close events. With m_db null,
// the destructor will not try to detach again.
void Query::detachDatabase() {
    m_result = Result();
    m_rows.clear();
    m_state = DataSetState::Inactive;
    m_preparedName.clear();
    m_db = nullptr;
}

void Query::setSql(const QStringList& lines) {
    close();
    unprepare();
    m_sql = lines;
    m_parsed = parseSql(sqlText());
    m_params.rebuild(m_parsed.names);
    // The row count of the old text says nothing about the new one; -1 keeps keepsPlanNow() false
    // until the new statement has been opened once.
    m_lastRows = -1;
}

void Query::addSql(const QString& line) {
    QStringList lines = m_sql;
    lines.append(line);
    setSql(lines);
}

void Query::requireDatabase() const {
    if (!m_db)
        throw UsageError(QStringLiteral("%1: no database").arg(objectName()));
}

void Query::requireActive() const {
    if (m_state == DataSetState::Inactive)
        throw UsageError(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                             .arg(objectName()));
}

Result Query::run() {
    requireDatabase();
    // Values are gathered before anything is prepared, so an unassigned parameter throws without
    // leaving a new statement on the server.
    const QVariantList values = m_params.values(m_parsed.names);
    if (keepsPlanNow()) {
        if (!isPrepared())
            prepareNamed();
        return m_db->executeWithKeptPlan(m_preparedName, m_parsed.text, values);
    }
    // Grown past the limit: its values decide the plan again.
    if (m_planEachOpen && isPrepared())
        unprepare();
    if (isPrepared())
        return m_db->executePrepared(m_preparedName, m_parsed.text, values);
    return m_db->execute(m_parsed.text, values);
}

// Decides from the size of the last opened result. With a limit of 100, a last count of 40 (or 0)
// lets run() reuse a named statement; 100 or more makes it release that statement and execute the
// text directly.
bool Query::keepsPlanNow() const {
    return m_planEachOpen && m_keepPlanBelow > 0 && m_lastRows >= 0 && m_lastRows < m_keepPlanBelow;
}

// Does nothing when m_planEachOpen is set, because run() then decides on each execution whether a
// named statement is used.
void Query::prepare() {
    if (isPrepared() || m_planEachOpen)
        return;
    prepareNamed();
}

void Query::prepareNamed() {
    requireDatabase();
    // The host's session outlives us: a library loaded again must not meet the names an
    // earlier load left behind.
    static const QByteArray load = QByteArray::number(QRandomGenerator::system()->generate(), 36);
    static std::atomic<quint64> counter{0};
    const QByteArray name = "kolva_" + load + "_" + QByteArray::number(++counter);
    m_db->prepare(name, m_parsed.text, int(m_parsed.names.size()));
    // The name is stored only after the server accepted the statement, so a failed prepare leaves
    // the query unprepared.
    m_preparedName = name;
    m_preparedGeneration = m_db->generation();
}

// A name from an earlier generation of the connection counts as not prepared. run() then prepares
// anew if it keeps plans, and otherwise executes the plain text; unprepare() just forgets the
// name.
bool Query::isPrepared() const {
    return !m_preparedName.isEmpty() && m_db && m_db->connected() &&
           m_preparedGeneration == m_db->generation();
}

void Query::unprepare() {
    if (isPrepared())
        m_db->execute(QStringLiteral("DEALLOCATE \"%1\"").arg(QString::fromLatin1(m_preparedName)));
    m_preparedName.clear();
}

void Query::open() {
    if (isActive())
        return;
    fire(events.beforeOpen, *this);
    Result result = run();
    // Checked before any member is replaced, so a statement without columns leaves the query
    // closed, although it has already run.
    if (result.columnCount() == 0)
        throw UsageError(QStringLiteral("%1: the statement returns no rows").arg(objectName()));
    m_result = result;
    m_lastRows = m_result.rowCount();
    m_rows.resize(size_t(m_result.rowCount()));
    // Each row starts out pointing at its fetched result row, with -1 for no cached copy.
    for (int i = 0; i < int(m_rows.size()); ++i)
        m_rows[size_t(i)] = RowRef{i, -1};
    m_cache.clear();
    m_journal.clear();
    // Fields are bound before the state changes and the events fire, so handlers find them
    // matching the new result.
    bindFields();
    m_state = DataSetState::Browse;
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    fire(events.afterOpen, *this);
    notifyDataSet();
    notify(&Query::stateChanged);
    fire(events.afterScroll, *this);
}

// Reuses the Field objects of the last open by column name, so pointers to them and their settings
// stay valid for columns that are still there. Fields of vanished columns are destroyed.
void Query::bindFields() {
    std::vector<std::unique_ptr<Field>> next;
    for (int c = 0; c < m_result.columnCount(); ++c) {
        const QString name = m_result.columnName(c);
        std::unique_ptr<Field> field;
        for (auto& old : m_fields) {
            // A field already taken leaves a null pointer behind, hence the test. If two columns
            // share a name, each still gets its own Field.
            if (old && old->name().compare(name, Qt::CaseInsensitive) == 0) {
                field = std::move(old);
                break;
            }
        }
        if (!field)
            field = std::make_unique<Field>(*this, name);
        const unsigned oid = m_result.columnType(c);
        const int mod = m_result.columnModifier(c);
        const FieldType type = fieldTypeOf(oid);
        // PostgreSQL stores a declared text length plus 4 in the type modifier: varchar(30)
        // arrives as 34 and gives 30, while -1 (no length) gives 0.
        field->bind(type, c, type == FieldType::String && mod > 4 ? mod - 4 : 0);
        next.push_back(std::move(field));
    }
    m_fields = std::move(next);
}

// An edit in progress and changes not yet applied are dropped, not posted. beforeClose fires while
// the rows can still be read.
void Query::close() {
    if (!isActive())
        return;
    fire(events.beforeClose, *this);
    m_result = Result();
    m_rows.clear();
    m_cache.clear();
    m_journal.clear();
    m_buffer.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = DataSetState::Inactive;
    fire(events.afterClose, *this);
    notifyDataSet();
    notify(&Query::stateChanged);
}

void Query::exec() {
    if (isActive())
        close();
    m_rowsAffected = run().affectedRows();
}

void Query::refresh() {
    // Saved before close() resets it. The cursor returns to the position, not to the same record:
    // from row 9, a result that now has 5 rows ends on row 4.
    const int row = m_current;
    close();
    open();
    if (row > 0 && !m_rows.empty())
        setRow(qMin(row, recordCount() - 1));
}

Field* Query::findField(const QString& name) const {
    for (const auto& f : m_fields) {
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field& Query::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return *f;
    throw UsageError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

// --- row values ---------------------------------------------------------------------------

QVariant Query::valueAt(int row, int column) const {
    // Out-of-range positions give null instead of an error, which is what fields read when there
    // is no current record (m_current is -1).
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        return QVariant();
    // The newest layer wins: the edit buffer for the record being edited, then the cached copy,
    // then the fetched result. A cached copy holds the whole row, so no column falls through to
    // the result.
    if (row == m_current && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return m_buffer.value(column);
    const RowRef& ref = m_rows[size_t(row)];
    if (ref.cache >= 0)
        return m_cache[size_t(ref.cache)].values.value(column);
    if (ref.source < 0 || m_result.isNullAt(ref.source, column))
        return QVariant();
    return decodeValue(field(column).type(), m_result.textAt(ref.source, column),
                       m_result.lengthAt(ref.source, column));
}

QVariant Query::oldValueAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        return QVariant();
    const RowRef& ref = m_rows[size_t(row)];
    // Once a change has been stored, its values become the old ones; until then the fetched row is
    // used. The edit buffer and unapplied cached values are never returned here.
    if (ref.cache >= 0 && !m_cache[size_t(ref.cache)].committed.isEmpty())
        return m_cache[size_t(ref.cache)].committed.value(column);
    if (ref.source < 0 || m_result.isNullAt(ref.source, column))
        return QVariant();
    return decodeValue(field(column).type(), m_result.textAt(ref.source, column),
                       m_result.lengthAt(ref.source, column));
}

QVariantList Query::rowValues(int row) const {
    QVariantList out;
    for (int c = 0; c < fieldCount(); ++c)
        out.append(valueAt(row, c));
    return out;
}

QVariantList Query::rowOldValues(int row) const {
    QVariantList out;
    for (int c = 0; c < fieldCount(); ++c)
        out.append(oldValueAt(row, c));
    return out;
}

QVariant Query::currentValue(int column) const {
    return valueAt(m_current, column);
}

QVariant Query::currentOldValue(int column) const {
    return oldValueAt(m_current, column);
}

bool Query::currentModified(int column) const {
    // The flags are empty before the first edit, hence the size check. They are reset when an edit
    // or insert starts, not by post(), so an afterPost handler can still ask what was assigned.
    return column >= 0 && size_t(column) < m_modified.size() && m_modified[size_t(column)];
}

void Query::setCurrentValue(int column, const QVariant& value) {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw UsageError(
            QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    m_buffer[column] = value;
    m_modified[size_t(column)] = true;
    // The buffer already holds the new value here, so the handler reads it through the field and
    // may assign other fields. It runs even if the value is the same as before.
    if (Field& f = field(column); f.onChange)
        f.onChange(f);
    notify(&Query::recordChanged);
}

// --- navigation ---------------------------------------------------------------------------

void Query::moveTo(int row) {
    requireActive();
    // A post that fails throws here, before the cursor or the flags change.
    checkBrowseMode();
    const int count = recordCount();
    // Asking for a row outside the set sets a flag and clamps the target: with 10 rows, moveTo(10)
    // stays on or goes to row 9 with m_eof set, and moveTo(-1) goes to row 0 with m_bof set.
    m_bof = row < 0;
    m_eof = row >= count;
    const int target = count == 0 ? -1 : qBound(0, row, count - 1);
    if (count == 0)
        m_bof = m_eof = true;
    if (target == m_current)
        return;
    m_current = target;
    notify(&Query::scrolled);
    fire(events.afterScroll, *this);
}

void Query::first() {
    moveTo(0);
    // Set afterwards because moveTo(0) clears it: row 0 lies inside the set.
    m_bof = true;
}

void Query::last() {
    moveTo(recordCount() - 1);
    m_eof = true;
}

void Query::next() {
    if (m_current >= recordCount() - 1) {
        checkBrowseMode();
        // The cursor stays on the last row and only the flag changes; this is what ends a loop
        // that steps with next() until the end is reached.
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
}

void Query::prior() {
    if (m_current <= 0) {
        checkBrowseMode();
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
}

void Query::moveBy(int distance) {
    moveTo(m_current + distance);
}

void Query::setRow(int row) {
    moveTo(row);
}

// Scans from row 0 whatever the current position, comparing values as edited so far. Field names
// are separated by ';' and may have blanks around them. The cursor moves only on a match.
bool Query::locate(const QString& fieldNames, const QVariantList& values, LocateOptions options) {
    requireActive();
    checkBrowseMode();
    std::vector<Field*> fields;
    for (const QString& name : fieldNames.split(';', Qt::SkipEmptyParts))
        fields.push_back(&fieldByName(name.trimmed()));
    if (int(fields.size()) != values.size())
        throw UsageError(
            QStringLiteral("locate: %1 fields, %2 values").arg(fields.size()).arg(values.size()));
    for (int row = 0; row < recordCount(); ++row) {
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i)
            match = sameValue(valueAt(row, fields[i]->index()), values.at(qsizetype(i)),
                              fields[i]->type(), options);
        if (match) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// --- editing ------------------------------------------------------------------------------

void Query::requireBrowse(const char* what) const {
    requireActive();
    if (m_state != DataSetState::Browse)
        throw UsageError(QStringLiteral("%1: cannot %2 while editing")
                             .arg(objectName(), QString::fromLatin1(what)));
}

void Query::setState(DataSetState state) {
    if (state == m_state)
        return;
    // Changed before the signal goes out, so receivers already see the new state.
    m_state = state;
    notify(&Query::stateChanged);
}

void Query::edit() {
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // With no record to edit, editing starts a new one.
    if (m_rows.empty()) {
        insert();
        return;
    }
    fire(events.beforeEdit, *this);
    // Must be filled while the state is still Browse: in Edit, valueAt() would read this very
    // buffer for the current row.
    m_buffer = rowValues(m_current);
    m_modified.assign(size_t(fieldCount()), false);
    setState(DataSetState::Edit);
    fire(events.afterEdit, *this);
}

void Query::insert() {
    startInsert(m_current < 0 ? 0 : m_current);
}

void Query::append() {
    startInsert(recordCount());
}

// The new record takes its place in m_rows at once and is counted from then on, though its values
// exist only in m_buffer. Posting an earlier edit neither adds nor removes a row, so the position
// the caller worked out still holds.
void Query::startInsert(int position) {
    requireActive();
    checkBrowseMode();
    fire(events.beforeInsert, *this);
    m_rows.insert(m_rows.begin() + position, RowRef{});
    m_insertPosition = position;
    m_current = position;
    m_bof = m_eof = false;
    m_buffer = QVariantList();
    // One null per column, because setCurrentValue() writes by index.
    for (int c = 0; c < fieldCount(); ++c)
        m_buffer.append(QVariant());
    m_modified.assign(size_t(fieldCount()), false);
    m_state = DataSetState::Insert;
    notifyDataSet();
    notify(&Query::stateChanged);
    fire(events.onNewRecord, *this);
    // Defaults assigned by onNewRecord stay in the buffer but do not count as changes made in this
    // record.
    m_modified.assign(size_t(fieldCount()), false);
    fire(events.afterInsert, *this);
}

// Gives the row a cached copy on its first change and returns its index, since a reference would
// not survive a later push_back. The current row must not be in Edit or Insert state, or the copy
// would take the buffer's values.
int Query::cacheFor(int row) {
    RowRef& ref = m_rows[size_t(row)];
    if (ref.cache < 0) {
        CachedRow entry;
        entry.status = UpdateStatus::Modified;
        entry.source = ref.source;
        entry.values = rowValues(row);
        m_cache.push_back(entry);
        ref.cache = int(m_cache.size()) - 1;
    }
    return ref.cache;
}

void Query::post() {
    requireActive();
    if (m_state == DataSetState::Browse)
        return;
    fire(events.beforePost, *this);
    const bool inserting = m_state == DataSetState::Insert;
    const int pos = m_current;
    // Records the row reference and, below, any cached copy as they were before this change, which
    // is all undo() needs to restore them.
    JournalEntry entry{
        inserting ? JournalEntry::Insert : JournalEntry::Modify, pos, m_rows[size_t(pos)], {}};
    if (entry.ref.cache >= 0)
        entry.before = m_cache[size_t(entry.ref.cache)];
    if (inserting) {
        CachedRow row;
        row.status = UpdateStatus::Inserted;
        row.values = m_buffer;
        m_cache.push_back(row);
        m_rows[size_t(pos)].cache = int(m_cache.size()) - 1;
    } else {
        const QVariantList buffer = m_buffer;
        m_state = DataSetState::Browse; // so the cached entry is built from stored values
        CachedRow& row = m_cache[size_t(cacheFor(pos))];
        m_state = DataSetState::Edit;
        row.values = buffer;
        // Only a row already stored goes back to Modified. One still marked Inserted keeps that
        // status, so a new record edited again before being applied is sent as a single insert.
        if (row.status == UpdateStatus::Unmodified)
            row.status = UpdateStatus::Modified;
    }
    // Has to be in the journal before the write, because a failed write is taken back with
    // undoLast().
    m_journal.push_back(entry);
    if (!m_cachedUpdates && m_update) {
        try {
            applyRow(m_cache[size_t(m_rows[size_t(pos)].cache)]);
        } catch (...) {
            const QVariantList buffer = m_buffer;
            undoLast();
            // Undoing the insert removed the row, so an empty one is put back. The record stays in
            // insert mode with its typed values and can be corrected and posted again.
            if (inserting)
                m_rows.insert(m_rows.begin() + pos, RowRef{});
            m_buffer = buffer;
            throw;
        }
        CachedRow& row = m_cache[size_t(m_rows[size_t(pos)].cache)];
        // The stored values become the old values of the next change: if 10 was changed to 12 and
        // posted, a later OLD_ parameter for that column gets 12.
        row.committed = row.values;
        row.status = UpdateStatus::Unmodified;
        // What the database has accepted must not be taken back by cancelUpdates().
        m_journal.pop_back();
    }
    m_buffer.clear();
    m_insertPosition = -1;
    setState(DataSetState::Browse);
    emit rowChanged(pos);
    fire(events.afterPost, *this);
}

void Query::cancel() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    fire(events.beforeCancel, *this);
    const bool inserting = m_state == DataSetState::Insert;
    m_buffer.clear();
    m_state = DataSetState::Browse;
    if (inserting) {
        m_rows.erase(m_rows.begin() + m_insertPosition);
        // The row pushed down by the insert becomes current again. After a cancelled append to 3
        // rows, position 3 is clamped to 2; with no rows left it is -1.
        m_current = qMin(m_insertPosition, recordCount() - 1);
        m_insertPosition = -1;
        m_bof = m_eof = m_rows.empty();
        notifyDataSet();
    } else {
        notify(&Query::recordChanged);
    }
    notify(&Query::stateChanged);
    fire(events.afterCancel, *this);
}

// Despite its name this posts an open edit, so the beforePost and afterPost handlers run and a
// failing write reaches the caller.
void Query::checkBrowseMode() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
}

void Query::deleteRecord() {
    requireActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    // Changes typed into the record are discarded before it is deleted; in Browse this does
    // nothing.
    cancel();
    if (m_rows.empty())
        throw UsageError(QStringLiteral("%1: Cannot perform this operation on an empty dataset")
                             .arg(objectName()));
    fire(events.beforeDelete, *this);
    const int pos = m_current;
    JournalEntry entry{JournalEntry::Delete, pos, m_rows[size_t(pos)], {}};
    if (entry.ref.cache >= 0)
        entry.before = m_cache[size_t(entry.ref.cache)];
    if (entry.ref.cache >= 0 && entry.before.status == UpdateStatus::Inserted) {
        // The database never received this record, so there is nothing to delete there. The entry
        // is marked dead rather than removed, because rows and journal refer to cache entries by
        // index.
        m_cache[size_t(entry.ref.cache)].live = false;
    } else {
        CachedRow& row = m_cache[size_t(cacheFor(pos))];
        row.status = UpdateStatus::Deleted;
    }
    const int cacheIndex = m_rows[size_t(pos)].cache;
    // Remembers the copy made just for this deletion: the row reference saved above does not know
    // it, and undo() has to mark it dead.
    if (entry.ref.cache < 0)
        entry.created = cacheIndex;
    m_journal.push_back(entry);
    m_rows.erase(m_rows.begin() + pos);
    if (!m_cachedUpdates && m_update && m_cache[size_t(cacheIndex)].live) {
        try {
            applyRow(m_cache[size_t(cacheIndex)]);
        } catch (...) {
            undoLast();
            throw;
        }
        m_cache[size_t(cacheIndex)].live = false;
        m_journal.pop_back();
    }
    m_current = qMin(pos, recordCount() - 1);
    m_bof = m_eof = m_rows.empty();
    notifyDataSet();
    fire(events.afterDelete, *this);
}

// --- cached updates -----------------------------------------------------------------------

void Query::setCachedUpdates(bool on) {
    if (on == m_cachedUpdates)
        return;
    if (!on && updatesPending())
        throw UsageError(QStringLiteral("%1: cached updates are pending").arg(objectName()));
    m_cachedUpdates = on;
}

bool Query::updatesPending() const {
    // Looks through the cache rather than the rows, since deleted records are no longer in m_rows.
    for (const CachedRow& row : m_cache) {
        if (row.live && row.status != UpdateStatus::Unmodified)
            return true;
    }
    return false;
}

UpdateStatus Query::updateStatus() const {
    if (m_current < 0 || m_current >= recordCount())
        return UpdateStatus::Unmodified;
    const RowRef& ref = m_rows[size_t(m_current)];
    return ref.cache >= 0 ? m_cache[size_t(ref.cache)].status : UpdateStatus::Unmodified;
}

// Sends one change with the statement that fits its status and binds each parameter by field name.
// It leaves the status alone; callers update it once the write has succeeded.
void Query::applyRow(const CachedRow& row) {
    if (!m_update)
        throw UsageError(QStringLiteral("%1: no update object").arg(objectName()));
    const QStringList* lines = row.status == UpdateStatus::Inserted  ? &m_update->insertSql
                               : row.status == UpdateStatus::Deleted ? &m_update->deleteSql
                                                                     : &m_update->modifySql;
    if (lines->join(QString()).trimmed().isEmpty())
        throw UsageError(QStringLiteral("%1: no statement for this change").arg(objectName()));
    const ParsedSql parsed = parseSql(lines->join('\n'));
    QVariantList values;
    for (const QString& name : parsed.names) {
        // The prefix asks for the value before the change: OLD_ID gives the old value of ID,
        // typically to find the row, and ID the new one. The old value comes from the last stored
        // values, else the fetched row, else null.
        const bool old = name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive);
        const Field& f = fieldByName(old ? name.mid(4) : name);
        if (!old)
            values.append(row.values.value(f.index()));
        else if (!row.committed.isEmpty())
            values.append(row.committed.value(f.index()));
        else if (row.source >= 0 && !m_result.isNullAt(row.source, f.index()))
            values.append(decodeValue(f.type(), m_result.textAt(row.source, f.index()),
                                      m_result.lengthAt(row.source, f.index())));
        else
            values.append(QVariant());
    }
    requireDatabase();
    const Result result = m_db->execute(parsed.text, values);
    // No row matched, which happens when the old values in the statement's condition no longer fit
    // what is in the table.
    if (m_update->checkRowsAffected && result.affectedRows() == 0)
        throw DatabaseError(QStringLiteral("Falha ao gravar: o registro foi alterado ou excluído "
                                           "por outro usuário."),
                            QStringLiteral("P0002"), parsed.text);
}

// Sends the pending changes in one transaction, in the order their cache entries were made, not by
// row position. They stay pending here even on success: without commitUpdates() afterwards, a
// second call would send them again.
void Query::applyUpdates() {
    requireActive();
    checkBrowseMode();
    if (!updatesPending())
        return;
    requireDatabase();
    TransactionGuard transaction(*m_db);
    for (const CachedRow& row : m_cache) {
        if (row.live && row.status != UpdateStatus::Unmodified)
            applyRow(row);
    }
    transaction.commit();
}

// Runs no SQL; it only records that the changes sent are now stored. Clearing the journal means
// cancelUpdates() can no longer take them back.
void Query::commitUpdates() {
    for (CachedRow& row : m_cache) {
        if (!row.live || row.status == UpdateStatus::Unmodified)
            continue;
        if (row.status == UpdateStatus::Deleted) {
            row.live = false;
            continue;
        }
        row.committed = row.values;
        row.status = UpdateStatus::Unmodified;
    }
    m_journal.clear();
}

// Entries must be undone newest first, because each position is valid only for the rows as they
// were then. After deleting row 2 and inserting at 0, removing the insert first makes position 2
// correct again.
void Query::undo(const JournalEntry& entry) {
    switch (entry.kind) {
    case JournalEntry::Insert:
        m_cache[size_t(m_rows[size_t(entry.position)].cache)].live = false;
        m_rows.erase(m_rows.begin() + entry.position);
        break;
    case JournalEntry::Modify: {
        const int now = m_rows[size_t(entry.position)].cache;
        // A copy that existed before gets its old content back; one made by this change is marked
        // dead, and the row points to the fetched data again.
        if (entry.ref.cache >= 0)
            m_cache[size_t(entry.ref.cache)] = entry.before;
        else if (now >= 0)
            m_cache[size_t(now)].live = false;
        m_rows[size_t(entry.position)] = entry.ref;
        break;
    }
    case JournalEntry::Delete:
        if (entry.ref.cache >= 0)
            m_cache[size_t(entry.ref.cache)] = entry.before;
        else if (entry.created >= 0)
            m_cache[size_t(entry.created)].live = false;
        m_rows.insert(m_rows.begin() + entry.position, entry.ref);
        break;
    }
}

void Query::undoLast() {
    undo(m_journal.back());
    m_journal.pop_back();
}

void Query::cancelUpdates() {
    // A record still being inserted is in m_rows but not in the journal, and would shift the
    // positions undone below.
    cancel();
    if (m_journal.empty())
        return;
    while (!m_journal.empty())
        undoLast();
    // If every row had been deleted, the cursor was -1 and now goes to row 0; it remains -1 only
    // if there are still no rows.
    m_current = qMin(qMax(m_current, 0), recordCount() - 1);
    m_bof = m_eof = m_rows.empty();
    notifyDataSet();
}

// --- signals ------------------------------------------------------------------------------

void Query::enableControls() {
    // Calls nest: with m_disabled at 2, the first call is silent and the second emits. One
    // dataSetChanged stands in for the signals dropped meanwhile, and a surplus call does nothing.
    if (m_disabled > 0 && --m_disabled == 0)
        emit dataSetChanged();
}

void Query::notifyDataSet() {
    notify(&Query::dataSetChanged);
}

// Signals are dropped, not queued, while controls are disabled. Event handlers run through fire()
// are not affected, nor is rowChanged, which post() emits directly.
void Query::notify(void (Query::*signal)()) {
    if (m_disabled == 0)
        (this->*signal)();
}

} // namespace kolva::db
