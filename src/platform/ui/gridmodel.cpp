/*
 * Presents the rows of a query as a Qt table model and writes edits back into the same query. The
 * data source's signals drive it: a changed data set causes a full reset, while a changed record
 * or a move of the current row repaints single rows. A reset resolves every column's field name to
 * a field index and caches the row count and the focused row; data() and the other readers then
 * fetch values from the query through those indices. Edits run from setData() through setChecked()
 * or setText() into the query, once flags() allows the cell to change.
 */
#include "platform/ui/gridmodel.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QTimer>

#include <stdexcept>

namespace kolva::ui {

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void GridModel::setDataSource(db::DataSource* source) {
    // The old connections go first, so a source that was given up no longer reaches this model and
    // setting the same source twice does not double its signals.
    for (auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        using db::DataSource;
        // QObject clears the QPointer before it emits destroyed, so the reset made then finds no
        // query and empties the table.
        m_connections = {
            connect(source, &DataSource::dataSetChanged, this, &GridModel::reset),
            connect(source, &DataSource::recordChanged, this,
                    [this] { rowUpdated(query() ? query()->row() : -1); }),
            connect(source, &DataSource::rowChanged, this, &GridModel::rowUpdated),
            connect(source, &DataSource::stateChanged, this,
                    [this] { rowUpdated(query() ? query()->row() : -1); }),
            connect(source, &DataSource::scrolled, this, &GridModel::focusMoved),
            connect(source, &QObject::destroyed, this, &GridModel::reset),
        };
    }
    reset();
}

db::Query* GridModel::query() const {
    return m_source ? m_source->dataSet() : nullptr;
}

bool GridModel::isLive() const {
    const db::Query* q = query();
    return q && q->isActive() && m_source->isEnabled();
}

void GridModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    m_autoColumns = false;
    m_columns = std::move(columns);
    endResetModel();
    reset();
    emit columnsChanged();
}

int GridModel::columnIndex(const QString& name) const {
    // Two passes, so a component name wins over a field name wherever it stands: if column 0 has
    // field "B" and column 1 is named "B", looking up "B" gives 1.
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void GridModel::setAutoColumns(bool on, const QStringList& hiddenFields) {
    m_autoColumns = on;
    m_hiddenFields = hiddenFields;
    reset();
    emit columnsChanged();
}

int GridModel::fieldIndex(int column) const {
    return column >= 0 && size_t(column) < m_fieldIndex.size() ? m_fieldIndex[size_t(column)] : -1;
}

void GridModel::reset() {
    beginResetModel();
    db::Query* q = isLive() ? query() : nullptr;
    QStringList before;
    for (const GridColumn& c : m_columns)
        before.append(c.fieldName);
    if (m_autoColumns)
        rebuildAutoColumns();
    // Sized after the automatic columns are rebuilt, so both vectors match. An entry stays -1 when
    // the query is not live or lacks the field, and such a column refuses edits.
    m_fieldIndex.assign(m_columns.size(), -1);
    for (size_t i = 0; q && i < m_columns.size(); ++i) {
        if (const db::Field* f = q->findField(m_columns[i].fieldName))
            m_fieldIndex[i] = f->index();
    }
    // Qt views expect the row count to hold still until a change is announced, so it is cached and
    // moves only between the begin and end of a reset.
    m_rowCount = q ? q->recordCount() : 0;
    m_focused = q ? q->row() : -1;
    endResetModel();
    if (m_autoColumns) {
        QStringList after;
        for (const GridColumn& c : m_columns)
            after.append(c.fieldName);
        // Just the field names and their order are compared: reopening a query with the same
        // fields emits nothing here, and views need not lay out their columns again.
        if (after != before)
            emit columnsChanged();
    }
}

// Must run inside reset(), between its begin and end calls. A query that is not live leaves no
// columns; a hidden field still gets one, marked invisible, so it can be shown later.
void GridModel::rebuildAutoColumns() {
    m_columns.clear();
    const db::Query* q = isLive() ? query() : nullptr;
    for (int i = 0; q && i < q->fieldCount(); ++i) {
        const db::Field& f = q->field(i);
        const bool hidden = m_hiddenFields.contains(f.name(), Qt::CaseInsensitive);
        m_columns.push_back(GridColumn{
            .name = f.name(),
            .fieldName = f.name(),
            .caption = f.displayLabel.isEmpty() ? f.name() : f.displayLabel,
            .visible = f.visible && !hidden,
            .readOnly = f.readOnly,
        });
    }
}

// Drops -1 and rows beyond the cached count, so callers may pass a query's row unchecked.
void GridModel::rowUpdated(int queryRow) {
    if (queryRow < 0 || queryRow >= m_rowCount || m_columns.empty())
        return;
    emit dataChanged(index(queryRow, 0), index(queryRow, columnCount() - 1));
}

// The focused row has its own colours, so both the row left and the row entered need repainting.
void GridModel::focusMoved() {
    const int previous = m_focused;
    m_focused = query() ? query()->row() : -1;
    if (previous != m_focused) {
        rowUpdated(previous);
        rowUpdated(m_focused);
    }
}

QString GridModel::displayText(int queryRow, int column) const {
    if (!isLive() || column < 0 || size_t(column) >= m_columns.size())
        return QString();
    return cellText(*query(), queryRow, fieldIndex(column),
                    m_columns[size_t(column)].displayFormat);
}

bool GridModel::isChecked(int queryRow, int column) const {
    if (!isLive() || column < 0 || size_t(column) >= m_columns.size())
        return false;
    return isCheckedValue(query()->valueAt(queryRow, fieldIndex(column)),
                          m_columns[size_t(column)].checkedValue);
}

CellColors GridModel::cellColors(int queryRow, int column, int shownRow) const {
    const bool focused = isLive() && queryRow == query()->row();
    // Rows are tinted as a user counts them, from 1: shownRow 1 is the second row, and 1 % 2 == 1
    // makes it even. With shownRow at -1, the query row decides instead.
    const bool even = (shownRow < 0 ? queryRow : shownRow) % 2 == 1;
    const QColor& rows = even && m_style.evenRows.isValid() ? m_style.evenRows : m_style.content;
    CellColors colors{focused ? m_style.selection : rows,
                      focused ? m_style.selectionText : m_style.text};
    if (!m_painter)
        return colors;
    // The hook gets a pointer into m_columns, valid only until the columns are next replaced, so
    // it must not keep it.
    const CellInfo info{queryRow, column, &m_columns.at(size_t(column)), focused};
    try {
        m_painter(info, colors);
    } catch (...) {
        // A failing hook would fail again on every repaint: tell the user once, then paint
        // with the grid's own colours.
        m_painter = nullptr;
        // This runs during painting, so the report waits for the event loop; the captured
        // exception pointer keeps the error alive until then.
        QTimer::singleShot(0, [error = std::current_exception()] {
            runGuarded([&] { std::rethrow_exception(error); });
        });
    }
    return colors;
}

void GridModel::setChecked(int queryRow, int column, bool checked) {
    const GridColumn& col = m_columns.at(size_t(column));
    setText(queryRow, column, checked ? col.checkedValue : col.uncheckedValue);
}

void GridModel::setText(int queryRow, int column, const QString& text) {
    const GridColumn& col = m_columns.at(size_t(column));
    const int field = fieldIndex(column);
    if (!isLive() || field < 0)
        throw std::runtime_error(
            QStringLiteral("Campo '%1' não encontrado").arg(col.fieldName).toStdString());
    // The order matters: the query must stand on the row before edit() opens it, and the field
    // takes its text in that edit. Without immediatePost the row stays in edit state here.
    db::Query& q = *query();
    q.setRow(queryRow);
    q.edit();
    q.field(field).setAsString(text);
    if (col.immediatePost)
        q.post();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// An alignment set on the column comes first, then centring for check boxes, then the field's
// type. Needs a valid column number, which is not checked.
Qt::Alignment GridModel::alignment(int column) const {
    const GridColumn& col = m_columns[size_t(column)];
    if (col.alignment)
        return col.alignment | Qt::AlignVCenter;
    if (col.checkBox)
        return Qt::AlignCenter;
    const bool numeric = isLive() && isNumericField(*query(), fieldIndex(column));
    return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// A check box column gives no display text, so nothing is written beside its box; its state goes
// out under CheckStateRole. Colours stay empty unless the model owns them, which leaves them to
// the view's style.
QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !isLive() || index.row() >= m_rowCount)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const GridColumn& col = m_columns[size_t(column)];
    switch (role) {
    case Qt::DisplayRole:
        return col.checkBox ? QVariant() : QVariant(displayText(row, column));
    case Qt::EditRole:
        return cellEditText(*query(), row, fieldIndex(column));
    case Qt::CheckStateRole:
        if (!col.checkBox)
            return QVariant();
        return isChecked(row, column) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(column));
    case Qt::BackgroundRole:
        return m_ownColours ? QVariant(cellColors(row, column).background) : QVariant();
    case Qt::ForegroundRole:
        return m_ownColours ? QVariant(cellColors(row, column).text) : QVariant();
    default:
        return QVariant();
    }
}

// Asks flags() again, since a caller may try to write a cell that is not editable. Writing can
// throw, so it goes through runGuarded, whose result tells the view whether the edit was taken.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::CheckStateRole && m_columns[size_t(column)].checkBox)
        return runGuarded(
            [&] { setChecked(row, column, value.value<Qt::CheckState>() == Qt::Checked); });
    if (role == Qt::EditRole && !m_columns[size_t(column)].checkBox)
        return runGuarded([&] { setText(row, column, value.toString()); });
    return false;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& col = m_columns[size_t(section)];
    if (role == Qt::DisplayRole)
        return col.caption;
    if (role == Qt::TextAlignmentRole && col.centredHeader)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QVariant();
}

// Call it only while the model is live, because the query is used without a null check. With
// autoEdit off, a cell opens only if the query is already in edit or insert state.
bool GridModel::editable(int column) const {
    const GridColumn& col = m_columns[size_t(column)];
    const int field = fieldIndex(column);
    if (m_readOnly || col.readOnly || field < 0 || query()->field(field).readOnly)
        return false;
    const db::DataSetState state = query()->state();
    return m_source->autoEdit || state == db::DataSetState::Edit ||
           state == db::DataSetState::Insert;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is either checkable or editable, never both, so a check box column opens no text
    // editor.
    if (isLive() && editable(index.column()))
        f |= m_columns[size_t(index.column())].checkBox ? Qt::ItemIsUserCheckable
                                                        : Qt::ItemIsEditable;
    return f;
}

} // namespace kolva::ui
