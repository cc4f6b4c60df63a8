#include "profiles/commit.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/platform.hpp"
#include "profiles/profiles.hpp"

namespace fickel::profiles {

namespace fs = std::filesystem;

namespace {

// The commit record: `.commit` in the profile folder. While it is there, the change it
// names is decided: each file it lists is to be replaced by its staged temporary file.
// It is written (whole, beside itself, then renamed into place) only after every staged
// file is written and flushed, and removed once they are all in place; a staged file
// that is gone has been put in place already. Text, every line ending in a line feed:
//
//   fickel profile commit 1
//   balances.json .balances.json.tmp-123456789
//   config.json .config.json.tmp-987654321
//
// one line per file after the first: the file's name in the profile folder, a space,
// and its staged file's name. Only the profile's own files and the temporary names the
// whole-file writer gives them are accepted, so no record can move anything else. All
// of them are names in the profile folder: nothing is followed through a link, and a
// record or staged file that is no regular file is damaged.
constexpr std::string_view record_name = ".commit";
// Far above the largest record written (three lines of a few dozen bytes), far below
// anything that could hold a command up.
constexpr std::size_t record_limit = 4096;
constexpr std::string_view record_header = "fickel profile commit 1";
constexpr std::array<std::string_view, 3> profile_files = {finance_file_name, transaction_file_name, config_file_name};

const std::string settle_failure = "Could not finish an interrupted password change: ";

using platform::Found;
using platform::found_at;

struct Replacement {
    std::string_view file_name;
    std::string_view text;
};

struct Entry {
    std::string_view file_name;
    platform::StagedFile staged;
};

std::string record_text(std::span<const Entry> entries) {
    std::string text = std::string(record_header) + "\n";
    for (const Entry& entry : entries) {
        text += std::string(entry.file_name) + " " + entry.staged.temporary.filename().string() + "\n";
    }
    return text;
}

std::optional<std::vector<Entry>> read_record(const fs::path& dir, std::string_view text) {
    std::vector<Entry> entries;
    bool header_read = false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!header_read) {
            if (line != record_header) return std::nullopt;
            header_read = true;
            continue;
        }
        const std::size_t space = line.find(' ');
        const auto file = std::ranges::find(profile_files, line.substr(0, space));
        if (space == std::string_view::npos || file == profile_files.end() ||
            std::ranges::find(entries, *file, &Entry::file_name) != entries.end()) {
            return std::nullopt;
        }
        auto staged = platform::staged_file_named(dir / *file, line.substr(space + 1));
        if (!staged) return std::nullopt;
        entries.push_back({*file, std::move(*staged)});
    }
    if (!header_read) return std::nullopt;
    return entries;
}

Result<void> drop_record(const fs::path& dir) {
    std::error_code error;
    fs::remove(dir / record_name, error);
    if (error) return fail(platform::fs_error_text(error));
    platform::sync_folder(dir);
    return {};
}

// What became of one attempt to put files in place together.
struct Attempt {
    std::optional<std::string> error;
    bool decided = false;    // its record was put in place
    std::size_t placed = 0;  // files put in place, in the order given
    std::vector<platform::StagedFile> not_placed;
};

Attempt put_together(const fs::path& dir, std::span<const Replacement> files) {
    Attempt attempt;
    std::vector<Entry> entries;
    auto give_up = [&](std::string error) {
        for (const Entry& entry : entries) platform::discard(entry.staged);
        attempt.error = std::move(error);
        return attempt;
    };
    for (const Replacement& file : files) {
        auto staged = platform::stage_file(dir / file.file_name, file.text, platform::NewFileMode::Private);
        if (!staged) return give_up(staged.error());
        entries.push_back({file.file_name, std::move(*staged)});
    }
    auto record = platform::stage_file(dir / record_name, record_text(entries), platform::NewFileMode::Private);
    if (!record) return give_up(record.error());
    if (auto decided = platform::put_in_place(*record); !decided) {
        platform::discard(*record);
        return give_up(decided.error());
    }
    platform::sync_folder(dir);
    attempt.decided = true;
    for (; attempt.placed < entries.size(); ++attempt.placed) {
        if (auto placed = platform::put_in_place(entries[attempt.placed].staged); !placed) {
            attempt.error = placed.error();
            for (std::size_t i = attempt.placed; i < entries.size(); ++i)
                attempt.not_placed.push_back(entries[i].staged);
            return attempt;
        }
    }
    platform::sync_folder(dir);
    // Every file is in place now. A record whose removal fails names only staged files
    // that are gone, so the next settle drops it and changes nothing.
    (void)drop_record(dir);
    return attempt;
}

// The record's files that are still to be put in place; nothing when the record or a
// staged file it names is damaged.
Result<std::optional<std::vector<Entry>>> read_decided_change(const fs::path& dir) {
    auto text = platform::read_small_regular_file(dir / record_name, record_limit);
    if (!text) return fail(text);
    if (!*text) return std::nullopt;
    auto entries = read_record(dir, **text);
    if (!entries) return std::nullopt;
    std::vector<Entry> left;
    for (Entry& entry : *entries) {
        switch (found_at(entry.staged.temporary)) {
            case Found::Nothing: break;  // put in place before the interruption
            case Found::RegularFile: left.push_back(std::move(entry)); break;
            case Found::SomethingElse: return std::nullopt;
        }
    }
    return std::optional<std::vector<Entry>>(std::move(left));
}

}  // namespace

Result<void> commit_protection_change(const fs::path& dir, std::span<const DocumentChange> documents,
                                      std::string_view config_text) {
    std::vector<Replacement> forward;
    for (const DocumentChange& document : documents) forward.push_back({document.file_name, document.new_text});
    forward.push_back({config_file_name, config_text});  // last: nothing after it needs undoing
    const Attempt attempt = put_together(dir, forward);
    if (!attempt.error) return {};
    if (!attempt.decided) return fail(*attempt.error);

    // A file could not be put in place after the change was decided. The documents
    // already replaced get their old texts back through a change of their own, whose
    // record takes the place of the first.
    std::vector<Replacement> backward;
    for (std::size_t i = 0; i < attempt.placed; ++i)
        backward.push_back({documents[i].file_name, documents[i].old_text});
    const Attempt undo = put_together(dir, backward);
    // The answer tells what the next settle_profile will make of what is left.
    if (!undo.decided) {
        // The first record still stands, so the change goes on.
        return fail(*attempt.error + "; undoing the change failed: " + *undo.error +
                    "; the change will be finished at the next start");
    }
    // With the first record gone, its remaining files must never be put in place.
    for (const platform::StagedFile& staged : attempt.not_placed) platform::discard(staged);
    if (!undo.error) return fail(*attempt.error);
    return fail(*attempt.error + "; the change was not made");
}

Result<void> settle_profile(const fs::path& dir) {
    if (found_at(dir / record_name) != Found::Nothing) {
        auto change = read_decided_change(dir);
        if (!change) return fail(settle_failure + change.error());
        if (!*change) return fail(settle_failure + "its record " + (dir / record_name).string() + " is damaged");
        for (const Entry& entry : **change) {
            if (auto placed = platform::put_in_place(entry.staged); !placed)
                return fail(settle_failure + placed.error());
        }
        platform::sync_folder(dir);
        if (auto dropped = drop_record(dir); !dropped) return fail(settle_failure + dropped.error());
    }
    // What is left was written for no decided change. A file that cannot be removed
    // harms nothing: no record names it.
    auto remove_temporaries = [&](std::string_view file_name) {
        for (const fs::path& temporary : platform::temporary_files_of(dir / file_name)) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
    };
    for (std::string_view file_name : profile_files) remove_temporaries(file_name);
    remove_temporaries(record_name);
    return {};
}

}  // namespace fickel::profiles
