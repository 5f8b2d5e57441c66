/*
 * Lays out the strip at the top of a form with the client area under it, then takes buttons and
 * dividers into its tool bar. The bar's layout ends in a stretch, and each later item goes in just
 * before that stretch, which packs the items to the left in the order of the calls. addButton and
 * addDivider need the ToolBar1 and m_layout that build sets, so they work only on a frame that
 * build returned.
 */
#include "framework/ToolbarFrame.h"

#include "platform/ui/buttons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

ToolbarFrame ToolbarFrame::build(QWidget* form, bool generation5, int buttonHeight) {
    ToolbarFrame f;
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    f.Panel_ToolBar = new QFrame(form);
    f.Panel_ToolBar->setObjectName("Panel_ToolBar");
    // The sum of the three fixed rows inside: 5 + 29 + 3 = 37. Changing one of them means changing
    // this too.
    f.Panel_ToolBar->setFixedHeight(37);
    // A child widget shows its parent's background unless it fills its own, so the white palette
    // below would have no effect without this.
    f.Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = f.Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    f.Panel_ToolBar->setPalette(white);
    auto* strip = new QVBoxLayout(f.Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    f.Panel_TopToolBar = new QFrame(f.Panel_ToolBar);
    f.Panel_TopToolBar->setObjectName("Panel_TopToolBar");
    f.Panel_TopToolBar->setFixedHeight(5);
    strip->addWidget(f.Panel_TopToolBar);

    f.ToolBar1 = new QWidget(f.Panel_ToolBar);
    f.ToolBar1->setObjectName("ToolBar1");
    f.ToolBar1->setFixedHeight(29);
    f.m_layout = new QHBoxLayout(f.ToolBar1);
    f.m_layout->setContentsMargins(0, 0, 0, 0);
    f.m_layout->setSpacing(0);
    f.m_layout->addStretch(1);
    strip->addWidget(f.ToolBar1);

    f.Bevel_Panel = new QFrame(f.Panel_ToolBar);
    f.Bevel_Panel->setObjectName("Bevel_Panel");
    f.Bevel_Panel->setFrameShape(QFrame::HLine);
    f.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    f.Bevel_Panel->setFixedHeight(3);
    strip->addWidget(f.Bevel_Panel);

    if (generation5) {
        f.Panel_Separator_1 = new QFrame(f.ToolBar1);
        f.Panel_Separator_1->setObjectName("Panel_Separator_1");
        // At the default height of 26 in a bar of 29, the bottom alignment leaves 3 pixels free
        // above the separator.
        f.Panel_Separator_1->setFixedSize(1, buttonHeight);
        f.m_layout->insertWidget(f.m_layout->count() - 1, f.Panel_Separator_1, 0, Qt::AlignBottom);
    }
    outer->addWidget(f.Panel_ToolBar);

    f.ClientArea = new QWidget(form);
    f.ClientArea->setObjectName("ClientArea");
    // The stretch factor gives the client area all the height the fixed strip does not use.
    outer->addWidget(f.ClientArea, 1);
    // Returned by value, but the struct holds only pointers: the widgets belong to form through
    // their parents, and copies share them.
    return f;
}

kolva::ui::SpeedButton* ToolbarFrame::addButton(const QString& name, const QString& caption,
                                                int width, int height, const QString& hint) {
    auto* b = new kolva::ui::SpeedButton(caption, ToolBar1);
    b->setObjectName(name);
    b->setFixedSize(width, height);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    // Navy marks a button that works; a disabled one is drawn in grey like every other.
    b->setStyleSheet("QToolButton { color: navy; font-weight: bold; } "
                     "QToolButton:disabled { color: gray; }");
    // The last index is the stretch. With the stretch and two buttons the count is 3, so the new
    // button goes in at 2 and the stretch moves to 3.
    m_layout->insertWidget(m_layout->count() - 1, b);
    return b;
}

void ToolbarFrame::addDivider(const QString& name, int width) {
    auto* d = new QFrame(ToolBar1);
    d->setObjectName(name);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    d->setFixedWidth(width);
    m_layout->insertWidget(m_layout->count() - 1, d);
}
