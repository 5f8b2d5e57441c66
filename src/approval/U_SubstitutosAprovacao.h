#pragma once

#include "framework/C_Form.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

class QLabel;
class QLineEdit;

namespace kolva::ui {
class Button;
class DateEdit;
class GridView;
class SpeedButton;
struct CellInfo;
struct CellColors;
} // namespace kolva::ui

// The user's substitution windows: whom he names to decide in his name while he is away,
// for which days. He adds one, ends the active one now, deletes one that has not started;
// the server refuses what its rules refuse, and the refusal is shown as it is.
class TF_SubstitutosAprovacao final : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_SubstitutosAprovacao(QWidget* parent = nullptr);
    ~TF_SubstitutosAprovacao() override;

    void FormShow() override;
    void btnPesqSubstitutoClick();
    void btnAdicionaClick();
    void btnEncerraClick();
    void btnExcluiClick();

    kolva::db::Query Q_Substituicoes;
    kolva::db::DataSource DS_Substituicoes;
    kolva::ui::GridView* cxGridSubstituicoes;
    QLabel* lblSubstituto;
    QLineEdit* edtSubstituto;
    kolva::ui::SpeedButton* btnPesqSubstituto;
    QLabel* lblPeriodo;
    kolva::ui::DateEdit* edtDataInicio;
    QLabel* lblAte;
    kolva::ui::DateEdit* edtDataFim;
    QLabel* lblMotivo;
    QLineEdit* edtMotivo;
    kolva::ui::Button* btnAdiciona;
    kolva::ui::Button* btnEncerra;
    kolva::ui::Button* btnExclui;

private:
    QWidget* buildEntryPanel();
    void buildGrid();
    void recarrega();
    void atualizaBotoes();
    // 'F' future, 'A' active, 'E' over: the focused window's state; empty without one.
    [[nodiscard]] QString situacaoAtual() const;
    // Runs the statement on the focused window, after the user says yes to the question
    // (%1: the substitute).
    void sobreAtual(const QStringList& sql, const QString& pergunta);
    void executaERecarrega(kolva::db::Query& q);
    [[nodiscard]] static QString loginListado(const QString& digitado);
    void pintaCelula(const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) const;
};
