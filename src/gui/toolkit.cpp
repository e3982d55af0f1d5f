#include "gui/toolkit.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QProcess>
#include <QSettings>
#include <QTranslator>

namespace gui {

void setUpToolkit() {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app_icon.png")));

    // The program keeps no settings, and neither may Qt on its behalf (the colour chooser's custom colours):
    // user settings go below the null device, where no folder can be made, so nothing is ever written.
    // (Where the native format is the Windows registry, this path does not apply to it.)
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QProcess::nullDevice());

    // The program speaks German, so the colour chooser and message boxes do too, whatever the system locale.
    static QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // The window's fixed column and button widths are made for a compact 8-point interface font; its
    // semi-condensed width (where the platform's face has one) shows "255,255,255" whole in a 75-pixel column
    // and "Alle anzeigen" whole on its button.
    QFont font = QApplication::font();
    font.setPointSize(8);
    font.setStretch(QFont::SemiCondensed);
    QApplication::setFont(font);
}

} // namespace gui
