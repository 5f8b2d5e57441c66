#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QWidget;

namespace kolva::ui {
class SpeedButton;
}

// The white strip with a line under it that tops every form of the module, with its tool
// bar; forms put their speed buttons into it from left to right.
struct ToolbarFrame {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr; // generation 5 only
    // Below the strip: where the form's own controls go.
    QWidget* ClientArea = nullptr;

    // Builds the strip at the top of form and the client area under it.
    static ToolbarFrame build(QWidget* form, bool generation5, int buttonHeight = 26);
    // A toolbar button in the house style, appended to the tool bar.
    kolva::ui::SpeedButton* addButton(const QString& name, const QString& caption, int width,
                                      int height = 26, const QString& hint = {});
    // A divider between groups of buttons.
    void addDivider(const QString& name, int width);

private:
    QHBoxLayout* m_layout = nullptr;
};
