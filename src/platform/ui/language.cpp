/*
 * Switches the interface language by swapping the one translator this code has installed in the
 * application. The number and the translator live together in one static record, which setLanguage
 * changes once the new translation has loaded.
 */
#include "platform/ui/language.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include <memory>
#include <stdexcept>

namespace kolva::ui {

namespace {

struct Installed {
    int language = Portuguese;
    std::unique_ptr<QTranslator> translator;
};

Installed& installed() {
    static Installed s_installed;
    return s_installed;
}

const char* resourceOf(int language) {
    switch (language) {
    case Spanish:
        return ":/i18n/kolva_es.qm";
    case English:
        return ":/i18n/kolva_en.qm";
    default:
        return nullptr;
    }
}

} // namespace

void setLanguage(int language) {
    Installed& current = installed();
    const char* resource = resourceOf(language);
    // Portuguese and unknown numbers have no resource, so 7 is stored as 1 and no translator is
    // installed.
    if (!resource)
        language = Portuguese;
    if (language == current.language)
        return;
    // Loaded before the old translator is touched: a failed load throws with the current language
    // still working.
    auto translator = std::make_unique<QTranslator>();
    if (resource && !translator->load(QString::fromLatin1(resource)))
        throw std::runtime_error(std::string("Translation not found: ") + resource);
    if (current.translator)
        QCoreApplication::removeTranslator(current.translator.get());
    current.translator.reset();
    if (resource) {
        QCoreApplication::installTranslator(translator.get());
        current.translator = std::move(translator);
    }
    // Set before the events go out, so a retranslateUi that calls language() gets the new number.
    current.language = language;
    // Qt posts the change to the windows; deliver it now so the switch is done on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

int language() {
    return installed().language;
}

void setLabelTexts(QObject* form, std::initializer_list<std::pair<const char*, QString>> texts) {
    for (const auto& [name, text] : texts)
        if (auto* label = form->findChild<QLabel*>(QLatin1String(name)))
            label->setText(text);
}

} // namespace kolva::ui
