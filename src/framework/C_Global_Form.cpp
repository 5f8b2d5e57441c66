/*
 * Lays out the shared window frame for both generations: one protected constructor builds the tool
 * strip, copies its parts into the public fields, and picks name and size by generation. The
 * generation 5 class adds only the separator, which it can read because the base has already built
 * m_toolbar.
 */
#include "framework/C_Global_Form.h"

TF_Global_Form::TF_Global_Form(QWidget* parent)
    : TF_Global_Form(parent, false) {}

TF_Global_Form::TF_Global_Form(QWidget* parent, bool generation5)
    : QDialog(parent)
    , m_toolbar(ToolbarFrame::build(this, generation5)) {
    ClientArea = m_toolbar.ClientArea;
    setObjectName(generation5 ? "F_Global_Form5" : "F_Global_Form");
    Panel_ToolBar = m_toolbar.Panel_ToolBar;
    Bevel_Panel = m_toolbar.Bevel_Panel;
    Panel_TopToolBar = m_toolbar.Panel_TopToolBar;
    ToolBar1 = m_toolbar.ToolBar1;
    setWindowTitle("<Inserir um Título>");
    resize(generation5 ? QSize(398, 210) : QSize(400, 212));
}

void TF_Global_Form::B_SairClick() {
    close();
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : TF_Global_Form(parent, true)
    , Panel_Separator_1(m_toolbar.Panel_Separator_1) {}
