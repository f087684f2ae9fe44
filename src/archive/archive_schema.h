#pragma once
// The archive's schema: its version number in the file's user_version, and the steps that bring
// an older file up to date.
#include <SQLiteCpp/Database.h>

namespace zemat {

// The version this program writes. A newer file is only read: versions after it may add tables
// and columns, never remove or reinterpret what this one reads.
inline constexpr int kArchiveSchemaVersion = 2;
// "ZMTA": marks the file as this program's archive (PRAGMA application_id).
inline constexpr int kArchiveApplicationId = 0x5A4D5441;

// Runs every step after `from` up to kArchiveSchemaVersion, and sets both numbers. Call it inside
// a write transaction: a step that fails leaves the file as it was.
void MigrateArchive(SQLite::Database& db, int from);

}  // namespace zemat
