/*
 * Fills a combo box from the rows of a list query, keeping each row's key as item data, and
 * selects the row whose key matches the bound field. A change of list source, key field or list
 * field rebuilds the items, and each rebuild ends by choosing the row again.
 */
#include "platform/ui/dblookupcombobox.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QSignalBlocker>

namespace kolva::ui {

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::userChose);
}

void DBLookupComboBox::setListSource(db::DataSource* source) {
    // Without this the former source would go on refilling the list; on the first call the
    // connection is empty and nothing happens.
    disconnect(m_listConnection);
    m_list = source;
    if (source)
        m_listConnection =
            connect(source, &db::DataSource::dataSetChanged, this, &DBLookupComboBox::fillList);
    fillList();
}

void DBLookupComboBox::setKeyField(const QString& name) {
    m_keyField = name;
    fillList();
}

void DBLookupComboBox::setListField(const QString& name) {
    m_listField = name;
    fillList();
}

QVariant DBLookupComboBox::keyValue() const {
    return currentIndex() < 0 ? QVariant() : currentData();
}

void DBLookupComboBox::fillList() {
    const QSignalBlocker blocker(this);
    clear();
    db::Query* q = m_list ? m_list->dataSet() : nullptr;
    // Until the query is open and both fields are found, the list stays empty, so the setters can
    // be called in any order.
    const db::Field* key = q && q->isActive() ? q->findField(m_keyField) : nullptr;
    const db::Field* shown = q && q->isActive() ? q->findField(m_listField) : nullptr;
    if (key && shown) {
        // Read the rows in place: the list query's cursor belongs to whoever else shows it.
        for (int row = 0; row < q->recordCount(); ++row)
            addItem(shown->textOf(q->valueAt(row, shown->index())), q->valueAt(row, key->index()));
    }
    // Adding the first item to an empty combo box makes it current, so the selection must be set
    // from the field again.
    showField();
}

void DBLookupComboBox::showField() {
    const QSignalBlocker blocker(this);
    const db::Field* f = m_link->field();
    int chosen = -1;
    if (f && !f->isNull()) {
        const QString value = f->asString();
        // Keys are compared as texts made by the bound field, and the first match wins: for keys
        // 3, 5, 5 and the value 5, row 1 is chosen. No match leaves -1, an empty box.
        for (int i = 0; i < count() && chosen < 0; ++i)
            if (f->textOf(itemData(i)) == value)
                chosen = i;
    }
    setCurrentIndex(chosen);
}

void DBLookupComboBox::userChose(int index) {
    const QVariant key = itemData(index);
    if (!m_link->write([&key](db::Field& f) { f.setValue(key); }))
        showField();
}

} // namespace kolva::ui
