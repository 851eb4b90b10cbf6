// The stored tag list read as start-up restores it, against the steps
// themselves: each text inserted in turn after the texts equal to it, each
// flag set at its position in the list as it then stands.
#include "BuiltInTags.h"
#include "SettingsStore.h"
#include "StoreKeys.h"
#include "StoredOptions.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace linfuse::test {
namespace {

struct StoredTag {
    std::string Text;
    std::optional<std::string> Flag;  // none: no TagSet key
};

std::vector<TagItem> InsertedInTurn(const std::vector<StoredTag>& stored) {
    std::vector<std::string> texts;
    std::vector<bool> checked;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto at = static_cast<std::ptrdiff_t>(TagInsertPosition(texts, stored[i].Text));
        texts.insert(texts.begin() + at, stored[i].Text);
        checked.insert(checked.begin() + at, false);
        checked[i] = stored[i].Flag.value_or("True") == "True";
    }
    std::vector<TagItem> list;
    for (std::size_t i = 0; i < texts.size(); ++i) list.push_back({texts[i], checked[i]});
    return list;
}

TEST(storedTagList, IsWhatInsertingEachTextInTurnGives) {
    QTemporaryDir folder;
    std::mt19937 rng(1789);
    const std::vector<std::string> texts{"From:", "from:", "FROM:", "To:", "a", "A", "b", "--", "Zed:", "ab", "Ab"};
    const std::vector<std::string> flags{"True", "False", "true", "1"};
    for (int round = 0; round < 300 && !HasFailure(); ++round) {
        std::vector<StoredTag> stored(1 + rng() % 12);
        for (StoredTag& tag : stored) {
            tag.Text = texts[rng() % texts.size()];
            if (rng() % 4 != 0) tag.Flag = flags[rng() % flags.size()];
        }
        const QString path = folder.filePath(QStringLiteral("store-%1.conf").arg(round));
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("Settings/TagCount"), QString::number(stored.size()));
            for (std::size_t i = 0; i < stored.size(); ++i) {
                const QString key = store::TagKey(static_cast<int>(i));
                file.setValue(QStringLiteral("TagName/") + key, QString::fromStdString(stored[i].Text));
                if (stored[i].Flag)
                    file.setValue(QStringLiteral("TagSet/") + key, QString::fromStdString(*stored[i].Flag));
            }
        }
        store::SettingsStore store(path);
        EXPECT_EQ(store::ReadTagList(store), InsertedInTurn(stored)) << "round " << round;
    }
}

}  // namespace
}  // namespace linfuse::test
