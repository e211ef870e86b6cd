/*
 * Gives the settings tests their access to conf.txt and drives the window through a modal showing.
 * setConf and confField open the table anew on each call by a relative name, so they act on the
 * current directory and see only what has been saved. showSettings queues its step before the
 * window opens, because ShowModal does not return until the showing is over. The two scoped
 * classes record a piece of process state when built and restore it when destroyed.
 */
#include "settingstest.h"

#include "core/store/txtdb.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "support/testfiles.h"

#include <gtest/gtest.h>

std::string settingsFixture(const QString &name)
{
    return ReadWholeFile(QFile::encodeName(QStringLiteral(ZELTRAV_FIXTURES_DIR "/settings/") + name).toStdString());
}

void setConf(const std::map<std::string, std::string> &values)
{
    TTXTDB conf("conf.txt");
    conf.Open();
    for (const auto &[name, value] : values)
        conf.SetField(name, value);
    conf.Save();
}

std::string confField(const std::string &name)
{
    TTXTDB conf("conf.txt");
    conf.Open();
    return conf.GetField(name);
}

QString writeXpm(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "XPM")) << path.toStdString();
    return path;
}

int showSettings(TForm3 &form, Seams &seams, std::function<void(TForm3 *)> step)
{
    // The cast relies on this step being run for the TForm3 shown on the next line, so no other
    // form may be shown in between.
    seams.modalSteps.push_back([step = std::move(step)](Form *shown) { step(static_cast<TForm3 *>(shown)); });
    return form.ShowModal();
}

// The members are filled before the body runs, so the old value is read before it is overwritten.
// m_wasSet tells an empty variable from an absent one. Only the pointer to the name is kept, so
// the name must outlive the object.
ScopedEnv::ScopedEnv(const char *name, const QByteArray &value)
    : m_name(name)
    , m_wasSet(qEnvironmentVariableIsSet(name))
    , m_old(qgetenv(name))
{
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    if (m_wasSet)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

ScopedWorkingDirectory::ScopedWorkingDirectory()
    : m_path(QDir::currentPath())
{
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    QDir::setCurrent(m_path);
}
