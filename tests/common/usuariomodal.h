#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

namespace kolva::test {

// A user at the module's modal windows, looking every 50 ms while the module runs: he reads
// and closes every error form and message box, and leaves each other window to the test's
// step, which may answer it with clicaDepois.
class UsuarioModal final {
public:
    using Passo = std::function<void(QWidget* janela, const QString& nome)>;

    explicit UsuarioModal(Passo passo)
        : m_passo(std::move(passo)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { olha(); });
        m_timer.start(50);
    }
    UsuarioModal(const UsuarioModal&) = delete;
    UsuarioModal& operator=(const UsuarioModal&) = delete;

    // Clicks the button once the event loop runs again: a modal window the click opens must
    // not hold this user's step.
    void clicaDepois(QWidget* janela, const QString& botao) {
        m_ocupadas.insert(janela);
        QTimer::singleShot(0, janela, [this, janela, botao] {
            janela->findChild<QAbstractButton*>(botao)->click();
            m_ocupadas.remove(janela);
        });
    }

    // Stops looking (before the host frees the module, as a user who walked away).
    void para() { m_timer.stop(); }

    QStringList formsDeErro; // the exception forms' texts, in order
    QStringList mensagens;   // the message boxes' texts, in order

private:
    void olha() {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || m_ocupadas.contains(janela))
            return;
        if (janela->objectName() == "F_Erro") {
            formsDeErro << janela->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            janela->findChild<QAbstractButton*>("SpeedButton1")->click();
        } else if (auto* caixa = qobject_cast<QMessageBox*>(janela)) {
            mensagens << caixa->text();
            caixa->accept();
        } else {
            m_passo(janela, janela->objectName());
        }
    }

    Passo m_passo;
    QSet<QWidget*> m_ocupadas; // windows whose deferred click has not returned yet
    QTimer m_timer;
};

} // namespace kolva::test
