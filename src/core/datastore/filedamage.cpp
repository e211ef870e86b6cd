#include "core/datastore/filedamage.h"

FileDamage DamageOf(const TypedTable &table, const TableDamage &damage, const std::string &folderPath)
{
    FileDamage found { table.fileName(), damage };
    const std::string prefix = folderPath == "/" ? folderPath : folderPath + '/';
    std::string &text = found.damage.text;
    if (table.fileName().starts_with(prefix)) {
        // The texts name the file as the table was opened; the user knows it by its name in the data folder.
        const std::string relative = table.fileName().substr(prefix.size());
        for (size_t at = text.find(table.fileName()); at != std::string::npos;
             at = text.find(table.fileName(), at + relative.size()))
            text.replace(at, table.fileName().size(), relative);
    }
    return found;
}
