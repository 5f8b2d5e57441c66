/*
 * Checks the services through which the user interface shows messages, the private temporary
 * folder and the language switch. The Qt implementation is driven by a timer that presses a button
 * while the box is open, whereas the scripted one takes queued answers and records what it was
 * asked. Services and language are global state, so cleanup puts both back after each run.
 */
#include "platform/ui/language.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kolva::ui;

namespace {

// A widget whose text follows the language, as forms do.
class TitleLabel final : public Translated<QLabel> {
public:
    // Sets the first text, as no language change has happened yet. The class is final, so the
    // virtual call made during construction reaches the override below.
    TitleLabel() { retranslateUi(); }

protected:
    void retranslateUi() override { setText(messageTitle(MessageKind::Warning)); }
};

// Clicks the button with the given text on the message box that opens next.
void clickOnNextMessageBox(const QString& buttonText, QString* seenText) {
    // Call this before opening the box: message() blocks, and the timer fires inside the box's own
    // event loop. seenText must still be alive then.
    QTimer::singleShot(0, [buttonText, seenText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        *seenText = box->text();
        // Texts are compared with their mnemonic mark, so "&Sim" matches and "Sim" does not.
        // Without a match nothing is pressed and the box stays open.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == buttonText)
                b->click();
    });
}

} // namespace

class tst_Services : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void qtMessageBoxReturnsTheButtonPressed_data();
    void qtMessageBoxReturnsTheButtonPressed();
    void scriptedAnswersComeInOrderAndMessagesAreRecorded();
    void unscriptedQuestionIsAnError();
    void privateFolderIsOnlyTheOwners();
    void privateFolderRefusesALink();
    void languageSwitchRetranslatesOpenWidgets_data();
    void languageSwitchRetranslatesOpenWidgets();
};

void tst_Services::cleanup() {
    setLanguage(Portuguese);
    setServices(nullptr);
}

void tst_Services::qtMessageBoxReturnsTheButtonPressed_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<MessageResult>("result");
    QTest::newRow("ok") << MessageButtons::Ok << "OK" << MessageResult::Ok;
    QTest::newRow("yes") << MessageButtons::YesNo << "&Sim" << MessageResult::Yes;
    QTest::newRow("no") << MessageButtons::YesNoCancel << "&Não" << MessageResult::No;
    QTest::newRow("cancel") << MessageButtons::OkCancel << "Cancelar" << MessageResult::Cancel;
}

void tst_Services::qtMessageBoxReturnsTheButtonPressed() {
    QFETCH(MessageButtons, buttons);
    QFETCH(QString, pressed);
    QFETCH(MessageResult, result);
    QtServices qt;
    QString seen;
    clickOnNextMessageBox(pressed, &seen);
    QCOMPARE(qt.message(MessageKind::Confirmation, "Confirma a exclusão?", {}, buttons), result);
    QCOMPARE(seen, QString("Confirma a exclusão?"));
}

void tst_Services::scriptedAnswersComeInOrderAndMessagesAreRecorded() {
    auto scripted = std::make_unique<ScriptedServices>();
    // Taken before the move; moving the unique_ptr transfers ownership but leaves the object at
    // the same address.
    ScriptedServices& s = *scripted;
    setServices(std::move(scripted));
    s.answer(MessageResult::No);
    s.answer(MessageResult::Cancel);
    QCOMPARE(
        services().message(MessageKind::Confirmation, "Primeira?", "Título", MessageButtons::YesNo),
        MessageResult::No);
    QCOMPARE(services().message(MessageKind::Warning, "Segunda", {}, MessageButtons::OkCancel),
             MessageResult::Cancel);
    // No answer is left at this point: a message offering just OK needs none and returns Ok.
    QCOMPARE(services().message(MessageKind::Information, "Terceira"), MessageResult::Ok);
    QCOMPARE(s.shownTexts(), (QStringList{"Primeira?", "Segunda", "Terceira"}));
    QCOMPARE(s.shown().front().caption, QString("Título"));
    QCOMPARE(s.shown().at(1).kind, MessageKind::Warning);
    QCOMPARE(s.pendingAnswers(), 0);
}

void tst_Services::unscriptedQuestionIsAnError() {
    ScriptedServices s;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, s.message(MessageKind::Confirmation, "Continua?", {},
                                                         MessageButtons::YesNo));
    // The question is recorded before the error is thrown, so a failing test can still show what
    // was asked.
    QCOMPARE(s.shownTexts(), QStringList{"Continua?"});
}

void tst_Services::privateFolderIsOnlyTheOwners() {
    QTemporaryDir root;
    const QString path = makePrivateFolder(root.path());
    const QFileInfo info(path);
    QVERIFY(info.isDir());
    // Qt also reports the current user's rights through the User flags, which repeat the owner's
    // here. Masking them out leaves owner, group and others, so any right beyond the owner's fails
    // the comparison.
    QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A second call accepts the folder that already exists and returns the same path.
    QCOMPARE(makePrivateFolder(root.path()), path);

    ScriptedServices s;
    QVERIFY(QFileInfo(s.privateTempFolder()).isDir());
}

void tst_Services::privateFolderRefusesALink() {
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    // Creates a folder elsewhere just to learn the name makePrivateFolder chooses, so that the
    // link can occupy exactly that name under root.
    const QString user = QFileInfo(makePrivateFolder(elsewhere.path())).fileName();
    QVERIFY(QFile::link(elsewhere.path(), QDir(root.path()).filePath(user)));
    // The link leads to an existing directory, so a bare check for a directory would accept it;
    // the call must throw instead.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)makePrivateFolder(root.path()));
}

// active is the number language() should report afterwards: 2 and 3 are kept, while the unknown 9
// falls back to 1.
void tst_Services::languageSwitchRetranslatesOpenWidgets_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("active");
    QTest::newRow("Spanish") << 2 << "Advertencia" << 2;
    QTest::newRow("English") << 3 << "Warning" << 3;
    QTest::newRow("unknown number is Portuguese") << 9 << "Aviso" << 1;
}

void tst_Services::languageSwitchRetranslatesOpenWidgets() {
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(int, active);
    TitleLabel label;
    label.show();
    // Guarantees a real change of text. The label begins with "Aviso", so without this step the
    // row for 9 would pass even if nothing were retranslated.
    setLanguage(English == language ? Spanish : English); // start away from both ends
    setLanguage(language);
    // Qualified because the fetched local variable language hides the function.
    QCOMPARE(kolva::ui::language(), active);
    QCOMPARE(label.text(), text);
    setLanguage(Portuguese);
    QCOMPARE(label.text(), QString("Aviso"));
}

QTEST_MAIN(tst_Services)
#include "tst_services.moc"
