#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvonel::test {

// A fixture over a new local database file in a temporary folder, its tables made by the test's
// own script.
class ScratchDatabaseTest : public ::testing::Test {
protected:
    void createDatabase(const char *script)
    {
        ASSERT_TRUE(m_temp.isValid());
        m_path = m_temp.filePath("morvex_remote.mdb");
        m_db = db::Database::create(m_path);
        m_db.executeScript(QString::fromUtf8(script));
    }

    QTemporaryDir m_temp;
    QString m_path;
    db::Database m_db;
};

} // namespace tarvonel::test
