#pragma once

#include "forms/controls.h"
#include "settings/configuraciones.h"
#include "support/programdir.h"
#include "support/seams.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <ostream>
#include <string>

// Failed checks show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The bytes of a file under tests/fixtures/settings.
std::string settingsFixture(const QString &name);

// Sets fields of conf.txt in the working directory (texts in ISO 8859-1).
void setConf(const std::map<std::string, std::string> &values);
std::string confField(const std::string &name);

// Writes a real XPM picture of the given size and returns its full path.
QString writeXpm(const QString &path, QSize size = QSize(40, 20), QColor colour = Qt::darkRed);

// Shows the window modally through the seams; the step drives it while it is on screen.
int showSettings(TForm3 &form, Seams &seams, std::function<void(TForm3 *)> step);

// Sets an environment variable while it lives; the old value (or its absence) comes back afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value);
    ~ScopedEnv();

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// Brings the test's working directory back after a handler has made the program's directory current.
class ScopedWorkingDirectory
{
public:
    ScopedWorkingDirectory();
    ~ScopedWorkingDirectory();

private:
    QString m_path;
};
