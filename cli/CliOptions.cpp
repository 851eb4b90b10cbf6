#include "CliOptions.h"

#include "BuiltInTags.h"
#include "CodePage.h"
#include "OptionTable.h"

#include <optional>
#include <vector>

namespace linfuse::cli {
namespace {

// What the parser gathers before it can judge the whole command line.
struct ParseState {
    CliOptions Options;
    bool TagsGiven = false;
    std::optional<std::string> ReplacePath;
    std::optional<std::string> AppendPath;
};

using Reason = std::optional<std::string>;

// Arguments arrive as bytes; text that is not UTF-8 is taken as
// Windows-1252, as input is, so that "--lead-char=<byte E9>" means the
// letter and not a malformed sequence.
std::string ArgumentText(std::string_view value) {
    return IsValidUtf8(value) ? std::string(value) : DecodeCodePage(value);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The option buttons' rows, whose filter names are the values of --mode.
const std::vector<const OptionRow*>& ButtonRows() {
    static const std::vector<const OptionRow*> rows = [] {
        std::vector<const OptionRow*> buttons;
        for (const OptionRow& row : OptionTable)
            if (row.Form == OptionForm::OptionButton) buttons.push_back(&row);
        return buttons;
    }();
    return rows;
}

constexpr std::string_view NoButton = "none";

Reason ApplyMode(ParseState& state, std::string_view value) {
    std::string names;
    for (const OptionRow* row : ButtonRows()) {
        if (value == row->Filter) {
            state.Options.Controls.Mode = row->Button;
            return std::nullopt;
        }
        names += std::string(row->Filter) + ", ";
    }
    if (value == NoButton) {
        state.Options.Controls.Mode = ReturnMode::None;
        return std::nullopt;
    }
    names.resize(names.size() - 2);
    return "--mode takes " + names + " or " + std::string(NoButton) + ", not " + Quoted(value);
}

std::string ModeDefault() {
    for (const OptionRow* row : ButtonRows())
        if (row->Button == ControlValues{}.Mode) return row->Filter;
    return std::string(NoButton);
}

Reason ApplyTag(ParseState& state, std::string_view value) {
    std::vector<TagItem>& tags = state.Options.Controls.Tags;
    if (!state.TagsGiven) tags.clear();
    state.TagsGiven = true;
    tags.push_back(TagItem{ArgumentText(value), true});
    return std::nullopt;
}

std::string TagDefault() {
    std::string text = "the eight built-in tags, in this order:";
    for (const TagItem& tag : BuiltInTagList()) text += " " + Quoted(tag.Text);
    return text;
}

Reason ApplyEol(ParseState& state, std::string_view value) {
    if (value == "lf") state.Options.Eol = LineEnd::Lf;
    else if (value == "crlf") state.Options.Eol = LineEnd::CrLf;
    else return "--eol takes lf or crlf, not " + Quoted(value);
    return std::nullopt;
}

std::string EolDefault() { return "lf"; }

// An empty path names no file (-o "$OUT" with OUT unset): a usage error
// before anything is read, not a failed open after the conversion.
Reason EmptyPath(std::string_view option, std::string_view value) {
    if (!value.empty()) return std::nullopt;
    return std::string(option) + " takes a FILE, not \"\"";
}

Reason ApplyOutput(ParseState& state, std::string_view value) {
    if (Reason empty = EmptyPath("--output", value)) return empty;
    state.ReplacePath = std::string(value);
    return std::nullopt;
}

Reason ApplyAppend(ParseState& state, std::string_view value) {
    if (Reason empty = EmptyPath("--append", value)) return empty;
    state.AppendPath = std::string(value);
    return std::nullopt;
}

Reason ApplySettingsFile(ParseState& state, std::string_view value) {
    if (Reason empty = EmptyPath("--settings", value)) return empty;
    state.Options.Settings = SettingsSource{std::string(value)};
    return std::nullopt;
}

Reason ApplyOwnSettings(ParseState& state) {
    state.Options.Settings = SettingsSource{};
    return std::nullopt;
}

// One --name=VALUE option. A control option stands for a flag or text row
// of the option table (0|1, or the text as typed); the others bring their
// own Apply.
struct ValuedOption {
    std::string Name;
    std::string Placeholder;
    std::string Meaning;  // the control it stands for, with its caption
    const OptionRow* Row = nullptr;
    Reason (*Apply)(ParseState&, std::string_view) = nullptr;
    std::string (*Default)() = nullptr;          // none: the option has no default
    Reason (*ApplyBare)(ParseState&) = nullptr;  // the option also stands without "=VALUE"
};

// The four option buttons are the one --mode.
ValuedOption ModeOption() {
    std::string values;
    std::string meaning = "Linfuse Returns:";
    for (const OptionRow* row : ButtonRows()) {
        values += std::string(row->Filter) + "|";
        meaning += " " + std::string(row->Filter) + " " + row->Help + ",";
    }
    return {"mode",
            values + std::string(NoButton),
            meaning + " " + std::string(NoButton) + " (no button set)",
            nullptr,
            ApplyMode,
            ModeDefault};
}

void AddRow(std::vector<ValuedOption>& options, const OptionRow& row) {
    if (row.Form != OptionForm::OptionButton) {
        options.push_back({row.Filter, IsFlag(row) ? "0|1" : "TEXT", row.Help, &row});
    } else if (&row == ButtonRows().front()) {
        options.push_back(ModeOption());
    }
}

// The stored options, the tag list stored after them, the options never
// stored, then what only the filter has.
std::vector<ValuedOption> BuildValuedOptions() {
    std::vector<ValuedOption> options;
    for (const OptionRow& row : OptionTable)
        if (row.Key) AddRow(options, row);
    options.push_back({"tag", "TEXT",
                       "a checked tag (lstTags); repeat for more, in the order given; "
                       "replaces the built-in tags",
                       nullptr, ApplyTag, TagDefault});
    for (const OptionRow& row : OptionTable)
        if (!row.Key) AddRow(options, row);
    options.push_back(
        {"eol", "lf|crlf", "line ends of the output: LF or CR LF (ignored with --raw)", nullptr, ApplyEol, EolDefault});
    options.push_back(
        {"output", "FILE", "write the result to FILE, replacing it atomically; also -o FILE", nullptr, ApplyOutput});
    options.push_back({"append", "FILE", "add the result to the end of FILE, creating it", nullptr, ApplyAppend});
    options.push_back({"settings", "FILE",
                       "take every conversion option and the tag list from the window's settings "
                       "($XDG_CONFIG_HOME/Linfuse/Linfuse.conf, by default ~/.config/Linfuse/Linfuse.conf), "
                       "or from FILE, a file of the same form; ReWrap off; the conversion options typed here "
                       "override them, wherever they stand",
                       nullptr, ApplySettingsFile, nullptr, ApplyOwnSettings});
    return options;
}

const std::vector<ValuedOption>& ValuedOptions() {
    static const std::vector<ValuedOption> options = BuildValuedOptions();
    return options;
}

struct FlagOption {
    std::string_view Name;
    std::string_view Meaning;
    bool CliOptions::*Flag;
};

constexpr FlagOption flagOptions[] = {
    {"raw", "bytes in, bytes out: one byte one character, only CR ends a line", &CliOptions::Raw},
    {"stats", "after a conversion, \"lines in: N, lines out: M\" on standard error", &CliOptions::Stats},
    {"help", "show this help", &CliOptions::Help},
    {"version", "show the version", &CliOptions::Version},
};

Reason ApplyValued(const ValuedOption& option, ParseState& state, std::string_view value) {
    ControlValues& controls = state.Options.Controls;
    if (!option.Row) return option.Apply(state, value);
    if (!IsFlag(*option.Row)) {
        controls.*option.Row->Text = ArgumentText(value);
        return std::nullopt;
    }
    if (value != "0" && value != "1") return "--" + option.Name + " takes 0 or 1, not " + Quoted(value);
    controls.*option.Row->Flag = value == "1";
    return std::nullopt;
}

Reason ApplyLongOption(ParseState& state, std::string_view argument) {
    const std::string_view body = argument.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    for (const FlagOption& flag : flagOptions) {
        if (name != flag.Name) continue;
        if (equals != std::string_view::npos) return "--" + std::string(name) + " takes no value";
        state.Options.*flag.Flag = true;
        return std::nullopt;
    }
    for (const ValuedOption& option : ValuedOptions()) {
        if (name != option.Name) continue;
        if (equals == std::string_view::npos && option.ApplyBare) return option.ApplyBare(state);
        if (equals == std::string_view::npos)
            return "--" + std::string(name) + " needs a value: --" + std::string(name) + "=" + option.Placeholder;
        return ApplyValued(option, state, body.substr(equals + 1));
    }
    return "unknown option --" + std::string(name);
}

// The choices that only the whole command line can settle.
ParseResult Finish(ParseState& state, const std::vector<std::string_view>& files) {
    CliOptions& options = state.Options;
    if (files.size() > 1) return UsageError{"two FILEs given: " + Quoted(files[0]) + " and " + Quoted(files[1])};
    if (state.ReplacePath && state.AppendPath) return UsageError{"-o (--output) and --append cannot be used together"};
    if (!files.empty() && files[0] != "-") options.InputPath = std::string(files[0]);
    if (state.ReplacePath) {
        options.Output = OutputKind::Replace;
        options.OutputPath = *state.ReplacePath;
    } else if (state.AppendPath) {
        options.Output = OutputKind::Append;
        options.OutputPath = *state.AppendPath;
    }
    return std::move(options);
}

// Lines of at most 79 columns, indented by six, broken only at blanks that
// stand outside quotes, so that "----- Original" stays whole.
std::string Wrapped(std::string_view text) {
    constexpr std::size_t indent = 6;
    constexpr std::size_t width = 79;
    std::vector<std::string_view> words;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ' ' && !quoted) {
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    words.push_back(text.substr(start));
    std::string wrapped;
    std::string line(indent, ' ');
    for (std::string_view word : words) {
        if (line.size() > indent && line.size() + 1 + word.size() > width) {
            wrapped += line + "\n";
            line.assign(indent, ' ');
        }
        if (line.size() > indent) line += ' ';
        line += word;
    }
    return wrapped + line + "\n";
}

}  // namespace

ControlValues FreshControls() {
    ControlValues controls;
    controls.Tags = BuiltInTagList();
    return controls;
}

ParseResult ParseArguments(std::span<const std::string_view> args, ControlValues base) {
    ParseState state;
    state.Options.Controls = std::move(base);
    std::vector<std::string_view> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view argument = args[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-o") {
            if (i + 1 == args.size()) return UsageError{"-o needs a FILE: -o FILE"};
            if (Reason empty = EmptyPath("-o", args[++i])) return UsageError{*empty};
            state.ReplacePath = std::string(args[i]);
        } else if (!argument.starts_with("--")) {
            return UsageError{"unknown option " + std::string(argument)};
        } else if (Reason reason = ApplyLongOption(state, argument)) {
            return UsageError{*reason};
        }
    }
    return Finish(state, files);
}

std::string HelpText() {
    std::string text =
        "Usage: linfuse-cli [OPTIONS] [FILE]\n"
        "Repairs text whose lines were broken by another program, above all quoted or\n"
        "forwarded mail. Converts FILE (standard input when FILE is absent or \"-\") and\n"
        "writes exactly the result to standard output.\n"
        "\n"
        "Options are --name=VALUE, the value taken as typed after the \"=\"; a repeated\n"
        "option overrides the earlier one, except --tag, which adds. \"--\" ends the\n"
        "options. Each conversion option stands for a control of the window:\n";
    const ControlValues defaults;
    for (const ValuedOption& option : ValuedOptions()) {
        const std::string value = "=" + option.Placeholder;
        text += "  --" + option.Name + (option.ApplyBare ? "[" + value + "]" : value) + "\n";
        std::string meaning = option.Meaning;
        if (option.Row && IsFlag(*option.Row))
            meaning += std::string("; default ") + (defaults.*option.Row->Flag ? "1" : "0");
        else if (option.Row) meaning += "; default " + Quoted(defaults.*option.Row->Text);
        else if (option.Default) meaning += "; default " + option.Default();
        text += Wrapped(meaning);
    }
    for (const FlagOption& flag : flagOptions) text += "  --" + std::string(flag.Name) + "\n" + Wrapped(flag.Meaning);
    text +=
        "\n"
        "Without --raw, input that is valid UTF-8 is read as UTF-8 (a byte-order mark\n"
        "dropped), any other input as Windows-1252; LF, CR LF and CR all end a line.\n"
        "\n"
        "Exit status: 0 converted, 1 the conversion failed, 2 usage error,\n"
        "3 input or output failed, or the settings could not be read.\n";
    return text;
}

}  // namespace linfuse::cli
