/*
 * Shows a list of captions as radio buttons whose ids in the button group are their item indexes,
 * and ties the choice to a database field. A field change reaches the buttons through showField
 * and setItemIndex; a click travels back through itemClicked and userClicked to the field link.
 */
#include "platform/ui/radiogroup.h"

#include "platform/db/field.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace kolva::ui {

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this)) {
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : RadioGroup(parent) {
    setTitle(title);
}

QStringList RadioGroup::items() const {
    QStringList captions;
    for (QAbstractButton* b : m_group->buttons())
        captions << b->text();
    return captions;
}

void RadioGroup::setItems(const QStringList& captions) {
    // The same items under new captions (a language change): the buttons keep their state.
    if (m_group->buttons().size() == captions.size()) {
        // Relies on the ids running from 0 without gaps, as the addButton calls below assign them.
        for (int i = 0; i < captions.size(); ++i)
            m_group->button(i)->setText(captions.at(i));
        return;
    }
    // The choice is kept by position: index 1 stays chosen in the new list, while an index past
    // its end leaves nothing chosen.
    const int chosen = itemIndex();
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions.at(i), this);
        m_group->addButton(b, i);
    }
    layOut();
    setItemIndex(chosen);
}

void RadioGroup::setColumns(int columns) {
    m_columns = qMax(1, columns);
    layOut();
}

void RadioGroup::layOut() {
    const QList<QAbstractButton*> buttons = m_group->buttons();
    const int count = int(buttons.size());
    // Rounds up: 7 items in 3 columns need 3 rows, so item 4 lands in row 1, column 1.
    const int rows = (count + m_columns - 1) / m_columns;
    // Items run down the first column, then down the next.
    for (int i = 0; i < count; ++i) {
        m_layout->removeWidget(buttons.at(i));
        m_layout->addWidget(buttons.at(i), i % qMax(1, rows), i / qMax(1, rows));
    }
}

int RadioGroup::itemIndex() const {
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QRadioButton* b = button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton* RadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : RadioGroup(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {
    // Setting the index from code does not emit itemClicked, so showField cannot write the value
    // back to the field.
    connect(this, &RadioGroup::itemClicked, this, &DBRadioGroup::userClicked);
}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : DBRadioGroup(parent) {
    setTitle(title);
}

void DBRadioGroup::setValues(const QStringList& values) {
    m_values = values;
    showField();
}

QString DBRadioGroup::valueOf(int index) const {
    // Values may be fewer than items; the items beyond them stand for their captions.
    return index < m_values.size() ? m_values.at(index) : items().value(index);
}

void DBRadioGroup::showField() {
    const db::Field* f = m_link->field();
    int chosen = -1;
    if (f && !f->isNull()) {
        const QString value = f->asString();
        // Stops at the first match, so of two items with equal values the earlier is chosen. A
        // null field or an unmatched value leaves -1.
        for (int i = 0; i < items().size() && chosen < 0; ++i)
            if (valueOf(i) == value)
                chosen = i;
    }
    setItemIndex(chosen);
}

void DBRadioGroup::userClicked(int index) {
    const QString value = valueOf(index);
    // Qt has already checked the clicked button; when the write is refused, showField puts the
    // field's own value back on display.
    if (!m_link->write([&value](db::Field& f) { f.setAsString(value); }))
        showField();
}

} // namespace kolva::ui
