#pragma once

#include "framework/ToolbarFrame.h"
#include "lookup/PesquisaComum.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <QVariantMap>

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QMenu;
class QRadioButton;

namespace kolva::ui {
class DBGrid;
class Edit;
class SpeedButton;
} // namespace kolva::ui

// What the later lookup dialogs share: a caller's statement wrapped between marker lines,
// a search panel that adds a bound filter line, sorting by a column title, and one column
// of the chosen row as the answer.
class TPesquisaGlobalBase : public QDialog {
    Q_OBJECT
public:
    ~TPesquisaGlobalBase() override;

    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(const QString& fieldName);
    void QueryAfterOpen();
    void FormShow();
    // The comparison for an operator of ComboBox2 and a search value; the value goes to
    // the filter line's parameter.
    [[nodiscard]] Comparacao Predicado(const QString& operador, const QString& valor) const;

    [[nodiscard]] ModoCaixa modoCaixa() const;

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar2;
    kolva::ui::SpeedButton* B_OK;
    kolva::ui::SpeedButton* B_Cancela;
    QFrame* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    kolva::ui::Edit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    kolva::ui::DBGrid* DBGrid1;
    kolva::db::DataSource DataSource1;
    kolva::db::Query Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    // 1 while the search panel is in use.
    int Tag = 0;

protected:
    struct Geracao {
        QStringList operadores;
        bool escondeRowId = false;
        bool aceitaLinhaUnica = false;
    };
    TPesquisaGlobalBase(Geracao geracao, QWidget* parent);

    // valores: values of the statement's own parameters, bound by name.
    [[nodiscard]] QVariant abre(const QString& sql, int resultField, int defaultField,
                                int defaultOperator, pgStyle style, const QString& orderField,
                                const QVariantMap& valores = {});
    // The search behind the search button: filter line, reopening, single-row choice.
    void pesquisa();
    // Shows or hides the search panel and the controls that go with it.
    virtual void mostraPesquisa(bool on);
    // Key bindings of the generation; true swallows the key.
    virtual bool FormKeyDown(QKeyEvent& key) = 0;
    [[nodiscard]] bool isEnter(const QKeyEvent& key) const;
    // Focus to the grid after a search from the keyboard.
    void focaGrade();

    ToolbarFrame m_toolbar;
    QWidget* m_clientArea = nullptr;

private:
    void buildPanel();
    void buildGrid();
    void buildMenu();
    void fillColumns(int defaultField);
    void showEvent(QShowEvent* event) override;

    Geracao m_geracao;
    // Column types of the last opening: a failed search leaves the query closed.
    QHash<QString, kolva::db::FieldType> m_tipos;
};
