#include "forms/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace {

struct Fix
{
    const char *context;
    const char *source;
    const char *spanish; // UTF-8
};

// Texts Qt 6 asks for under contexts or words that its Spanish translation does not hold.
const Fix kFixes[] = {
    { "QAbstractFileIconProvider", "Drive", "Unidad" },
    { "QAbstractFileIconProvider", "Folder", "Carpeta" },
    { "QAbstractFileIconProvider", "Shortcut", "Acceso directo" },
    { "QAbstractFileIconProvider", "Unknown", "Desconocido" },
};

// Our Spanish text for a text of Qt that its translation lacks; nullptr when we have none.
const char *spanishFix(const char *context, const char *sourceText)
{
    if (!context || !sourceText)
        return nullptr;
    for (const Fix &fix : kFixes)
        if (std::strcmp(fix.context, context) == 0 && std::strcmp(fix.source, sourceText) == 0)
            return fix.spanish;
    return nullptr;
}

// Consulted before Qt's translation (installed after it); answers only for the texts of kFixes.
class SpanishFixes : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        const char *spanish = spanishFix(context, sourceText);
        return spanish ? QString::fromUtf8(spanish) : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool LoadQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance()); // lives as long as the application
    const bool loaded
        = translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    QCoreApplication::installTranslator(new SpanishFixes(QCoreApplication::instance()));
    return loaded;
}
