/*
 * Gives a test its own writable copy of a data folder and makes that copy the process's working
 * directory while the object lives. File names are resolved against the copy, and the store is
 * built on it at the first request. The working directory belongs to the whole process, so objects
 * whose lives overlap must go in reverse order of creation.
 */
#include "support/programdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "core/datastore/store.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // What follows `from` keeps its leading slash: from "/d", the source "/d/a/b.txt" lands at
        // `to` + "/a/b.txt".
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
        // QFile::copy carries the source's permissions over, so a read-only source would otherwise
        // give a copy that tests cannot change.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
} // namespace

ProgramDir::ProgramDir(const QString &source)
    : m_previous(QDir::currentPath())
{
    EXPECT_TRUE(m_dir.isValid());
    copyTree(source, m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("temp"));
    QDir::setCurrent(m_dir.path());
}

ProgramDir::~ProgramDir()
{
    // Released by hand because members go only after this body, when the working directory has
    // already changed back.
    m_store.reset();
    QDir::setCurrent(m_previous);
}

std::string ProgramDir::read(const QString &name) const
{
    return ReadWholeFile(QFile::encodeName(filePath(name)).toStdString());
}

void ProgramDir::write(const QString &name, const std::string &bytes) const
{
    QFile file(filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ProgramDir::state(const QString &name) const
{
    namespace fs = std::filesystem;
    const fs::path path = QFile::encodeName(filePath(name)).toStdString();
    const fs::file_status status = fs::status(path);
    if (!fs::exists(status))
        return "<missing>";
    if (fs::is_directory(status))
        return "<folder>";
    // Lets the owner read a file of mode 0000, for instance; the mode taken before is put back
    // after reading.
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
    const std::string bytes = read(name);
    fs::permissions(path, status.permissions());
    return bytes;
}

Store &ProgramDir::store()
{
    if (!m_store)
        m_store = MakeTextFileStore(DataFolder(path().toStdString()));
    return *m_store;
}
