#pragma once

#include <QDialog>
#include <QString>

#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// The one place where errors reach the user: the database says what to show, the raw text
// stays at hand as technical information.
class TF_Erro final : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application's exception handler.
    void Translate(const std::exception& error);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // Raw message of the last exception shown.
    QString sMensagemTecnica;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;

private:
    void buildControls();
    void translateAccounting();
    void showInconsistencies();
    static void resetInconsistencies();
    [[nodiscard]] static QString userText(const QString& message);
};

extern TF_Erro* F_Erro;
