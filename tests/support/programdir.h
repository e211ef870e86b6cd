#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

class Store;

// A program directory for one test: a copy of the shipped data (or of a fixture folder) in a temporary
// folder, made the working directory while the object lives.
class ProgramDir
{
public:
    explicit ProgramDir(const QString &source = QStringLiteral(ZELTRAV_DATA_DIR));
    ~ProgramDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    std::string read(const QString &name) const; // the file's bytes
    void write(const QString &name, const std::string &bytes) const; // replaces the file
    // What the folder holds under that name: the bytes of a file (also of one closed to everyone, left closed),
    // "<folder>" or "<missing>".
    std::string state(const QString &name) const;
    // The data of this folder as the windows and jobs reach it (made on first use).
    Store &store();

private:
    QTemporaryDir m_dir;
    QString m_previous;
    std::unique_ptr<Store> m_store;
};
