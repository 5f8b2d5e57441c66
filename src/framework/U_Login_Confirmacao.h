#pragma once

#include "framework/C_Filter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

class QLabel;
class QMenu;
class QAction;

namespace kolva::ui {
class Edit;
class Memo;
} // namespace kolva::ui

// Confirms the user's identity with his database password: the server itself checks it
// by opening a second, short-lived connection.
class TF_Login_Confirmacao final : public TFilter {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget* parent = nullptr);
    ~TF_Login_Confirmacao() override;

    // Reads the session user first: a session that cannot answer fails here, before the
    // dialog shows.
    int exec() override;
    void B_OKClick() override;
    void B_CancelaClick() override;
    bool FormKeyPress(QKeyEvent& key) override;
    void BitBtn2Click();
    void FormActivate();
    void FormShow();
    void FormClose();
    void UsuarioExit();

    // Asks, with the password, why the user decides so: a text of up to 500 characters,
    // which the confirmation then requires or not.
    void pedeMotivo(bool obrigatorio);
    // The reason typed, without surrounding blanks; empty when none was asked or given.
    [[nodiscard]] QString motivo() const;
    static constexpr int tamanhoMaximoMotivo = 500;

    // True once a typed user name and password opened a connection.
    bool conectou = false;
    // The user name that was confirmed.
    QString current_user;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    kolva::ui::Edit* Usuario;
    kolva::ui::Edit* Senha;
    QLabel* LabelMotivo = nullptr;
    kolva::ui::Memo* Motivo = nullptr;
    QMenu* PopupMenu1;
    QAction* Ok1;
    QAction* Cancel1;
    kolva::db::Query Query1;
    kolva::db::Database Database_Login;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    // Where the confirming login goes: the session's server, never anything typed.
    [[nodiscard]] static QString sessionServer();

    // The session user, read once for each showing.
    QString m_usuarioSessao;
    bool m_usuarioLido = false;
    bool m_motivoObrigatorio = false;
    // False, after telling the user, when a required reason is missing.
    [[nodiscard]] bool motivoAceito();
};
