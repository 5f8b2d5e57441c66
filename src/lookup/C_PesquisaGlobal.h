#pragma once

#include "framework/ToolbarFrame.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QDialog>
#include <QVariant>
#include <QVariantList>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QRadioButton;

namespace kolva::ui {
class DBGrid;
class Edit;
class SpeedButton;
} // namespace kolva::ui

// The first lookup dialog: the caller sets the statement of Query (with a parameter
// WordSearch when it searches), ResultField and WordSearch, then calls Open. The statement
// compares with a plain "LIKE :WordSearch": the pattern's backslashes come doubled, so they
// match themselves under PostgreSQL's default escape character.
class TF_PesquisaGlobal final : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // The value of column ResultField of the chosen row; null when cancelled.
    [[nodiscard]] QVariant Open();
    // A column (1-based) of the row last chosen.
    [[nodiscard]] QVariant GetResults(int index) const;

    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
    void Localizar1Click();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(const QString& fieldName);
    void FormShow();

    int ResultField = 1;
    bool WordSearch = false;

    QFrame* Panel_ToolBar;
    QWidget* ToolBar1;
    kolva::ui::SpeedButton* B_OK;
    kolva::ui::SpeedButton* B_Cancela;
    QFrame* Panel1;
    QLabel* Label1;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;
    kolva::ui::Edit* Word_Search;
    kolva::ui::SpeedButton* B_Pesquisa;
    kolva::ui::DBGrid* DBGrid1;
    kolva::db::DataSource DataSource1;
    kolva::db::Query Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

private:
    void buildPanel(QWidget* area);
    void buildMenus();
    [[nodiscard]] QString padrao() const;
    bool FormKeyDown(QKeyEvent& key);

    ToolbarFrame m_toolbar;
    QVariantList m_results;
};

// The statement after a title click: split at the first "where" and the first "order by"
// (any letter case), it gets an order on the quoted field that turns from ascending to
// descending when clicked again.
[[nodiscard]] QString ordemAlternada(const QString& sql, const QString& fieldName);

extern TF_PesquisaGlobal* F_PesquisaGlobal;
