// The conversion options through the store: what save writes restore reads
// back (and the texts it writes, put back on their rows), and a fresh store
// reads as the option table's defaults.
#include "BuiltInTags.h"
#include "StoredOptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace linfuse::test {
namespace {

class storedOptions : public testing::Test {
protected:
    QString File() const { return folder_.filePath(QStringLiteral("Linfuse.conf")); }

private:
    QTemporaryDir folder_;
};

ControlValues WithBuiltInTags(ControlValues values) {
    values.Tags = BuiltInTagList();
    return values;
}

// A file named on purpose must be there; an empty one is a fresh store.
TEST_F(storedOptions, AFreshStoreReadsAsTheDefaults) {
    ASSERT_TRUE(QFile(File()).open(QIODevice::WriteOnly));
    store::SettingsStore fresh(File());
    EXPECT_EQ(store::ReadStoredControls(fresh), WithBuiltInTags(ControlValues{}));
}

ControlValues EveryOptionChanged(ReturnMode mode) {
    ControlValues values;
    for (const OptionRow& row : OptionTable) {
        if (row.Flag) values.*row.Flag = !(values.*row.Flag);
        if (row.Text) values.*row.Text = "\xC3\xA9 " + values.*row.Text + ",x";
    }
    values.Mode = mode;
    values.ReWrap = false;  // not stored
    return values;
}

TEST_F(storedOptions, WhatSaveWritesRestoreReadsBack) {
    const std::vector<ControlValues> cases{
        ControlValues{},
        EveryOptionChanged(ReturnMode::None),
        EveryOptionChanged(ReturnMode::CrKeepAll),
        EveryOptionChanged(ReturnMode::CrDeleteAll),
        EveryOptionChanged(ReturnMode::CrZone),
    };
    for (const ControlValues& saved : cases) {
        SCOPED_TRACE(testing::PrintToString(saved));
        // The filter rebuilds its values from the texts the settings module
        // hands over, each on its row, in table order.
        ControlValues applied;
        for (const OptionRow& row : OptionTable)
            if (row.Key) store::ApplySavedText(row, store::SavedText(row, saved).toStdString(), applied);
        EXPECT_EQ(applied, saved);
        {
            store::SettingsStore store(File());
            store::WriteOptions(store, saved);
            store.Sync();
        }
        store::SettingsStore store(File());
        EXPECT_EQ(store::ReadStoredControls(store), WithBuiltInTags(saved));
    }
}

}  // namespace
}  // namespace linfuse::test
