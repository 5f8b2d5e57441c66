#pragma once

#include "framework/ToolbarFrame.h"
#include "lookup/PesquisaComum.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QMenu;
class QRadioButton;

namespace kolva::ui {
class Edit;
class GridView;
class SpeedButton;
struct CellColors;
struct CellInfo;
struct GridColumn;
} // namespace kolva::ui

// The call parameters of the multi-select lookup; reset after every use, so a caller fills
// all of them before each call.
struct TParametrosPesquisa {
    QString Sql{};
    // Multi-select: the column (counted from 0, the selection column included) whose value
    // each ticked row gives.
    int ResultField = 1;
    // 1-based in the search-column list.
    int DefaultField = 2;
    // 1-based in the operator list: "Contendo".
    int DefaultOperator = 3;
    // The column holding 1 for an active row; empty for none.
    QString nomeCampoAtivo{};
    // Not read: the search panel is always shown.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    // Filters on the flag column without offering the two check boxes.
    bool EscondeCheckAtivoInativo = false;
};

// The multi-select lookup: the rows of a caller's statement in a grid view, filtered like
// the generation-5 lookup and, through a flag column, by active or inactive rows. In
// multi-select mode the statement's first column is a numeric SEL, normally 0, that the
// user ticks; the ticks stay in the query's cached result and are never stored.
class TF_PesquisaGlobal5Report final : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // Single mode, or a result of exactly one row: every column of the chosen row. Multi-
    // select: column ResultField of each ticked row, in result order. None when the user
    // cancels or the dialog cannot be prepared (the parameters are reset either way).
    [[nodiscard]] std::optional<QStringList> Open();

    // The comparison for an operator of ComboBox2 and a search value (bound, never spliced).
    [[nodiscard]] Comparacao Predicado(const QString& operador, const QString& valor) const;

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void B_LocalizaClick();
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DBTableView1CustomDrawCell(const kolva::ui::CellInfo& cell,
                                           kolva::ui::CellColors& colors) const;
    void FormCreate();
    void FormShow();
    void FormCloseQuery();

    TParametrosPesquisa parametrosPesquisa;

    QFrame* Panel_ToolBar;
    QWidget* ToolBar2;
    kolva::ui::SpeedButton* B_OK;
    kolva::ui::SpeedButton* B_Cancela;
    QWidget* ToolButton2;
    QFrame* Panel2;
    kolva::ui::SpeedButton* B_Localiza;
    QFrame* Panel1;
    QFrame* Panel3;
    QFrame* Panel4;
    QFrame* Panel5;
    QFrame* pnlAtivo;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    kolva::ui::Edit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    kolva::ui::SpeedButton* b_SelecionarTodos;
    kolva::ui::SpeedButton* b_DesmarcarTodos;
    kolva::ui::SpeedButton* b_InverterSelecao;
    QWidget* cxGrid1;
    kolva::ui::GridView* cxGrid1DBTableView1;
    kolva::db::DataSource DataSource1;
    kolva::db::Query Query;
    kolva::db::UpdateSql UPD_Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;
    // 1 while the search panel is in use.
    int Tag = 0;

protected:
    void done(int result) override;

private:
    void buildPanel(QWidget* area);
    void buildSelectionPanel(QWidget* area);
    void buildGrid(QWidget* area);
    void connectHandlers();
    bool FormKeyDown(QKeyEvent& key);

    // Rebuilds the statement from the caller's and opens it.
    void MontaConsulta();
    void LimpaParametros();
    // Steps of Open before the dialog is shown: grid columns bound, lists filled.
    void preparaGrade();
    // Where the flag column and the selection column are among the query's columns.
    struct Posicoes {
        int ativo = -1;
        int sel = -1;
    };
    // Binds the grid's columns to the query's in order and lists them for the search.
    [[nodiscard]] Posicoes ligaColunas(std::vector<kolva::ui::GridColumn>& colunas);
    // Takes the flag and selection columns out of the search list, hides the grid columns
    // past it and selects the defaults.
    void arrumaColunas(std::vector<kolva::ui::GridColumn>& colunas, Posicoes pos);
    // Content widths when there are more than three search columns, else the grid's width.
    void ajustaLarguras(bool peloConteudo);
    [[nodiscard]] QStringList escolhidos() const;
    [[nodiscard]] bool filtraAtivo() const;
    [[nodiscard]] QString linhaAtivo() const;
    // Sets SEL on every row the grid shows, in its order, then returns to the current row.
    void marcaTodas(const std::function<int(const QVariant& atual)>& novo);

    ToolbarFrame m_toolbar;
    // Column types of the last opening, for the filter's expression.
    QHash<QString, kolva::db::FieldType> m_tipos;
    // The flag column as the query names it; empty when the statement has none.
    QString m_campoAtivo;
    kolva::db::FieldType m_tipoAtivo = kolva::db::FieldType::Unknown;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
