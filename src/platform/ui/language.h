#pragma once

#include <QEvent>
#include <QString>

#include <initializer_list>
#include <utility>

class QObject;

namespace kolva::ui {

// User-interface languages as the host numbers them; Portuguese is the source language.
enum Language { Portuguese = 1, Spanish = 2, English = 3 };

// Installs the translator of the language (any other number means Portuguese); open
// widgets receive QEvent::LanguageChange and retranslate.
void setLanguage(int language);
[[nodiscard]] int language();

// Gives the form's labels, found by object name, their texts: for a retranslateUi whose
// captions have no member of their own. A name the form lacks is passed over.
void setLabelTexts(QObject* form, std::initializer_list<std::pair<const char*, QString>> texts);

// Base for a widget or form whose texts follow the language: it puts its texts in
// retranslateUi, calls it once when built, and this calls it again on every change.
template <class Base> class Translated : public Base {
public:
    using Base::Base;

protected:
    virtual void retranslateUi() = 0;

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            retranslateUi();
        Base::changeEvent(event);
    }
};

} // namespace kolva::ui
