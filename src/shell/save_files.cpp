/*
 * Parses the save command's JSON arguments and builds two plug-ins that share one ChosenPaths set.
 * save_dialog records every path its chooser answers, and text_file_writing writes only to a path
 * already in that set. Both must be given the same set, and the save command must answer a path
 * before write_text_file can write it. Answers go through the call's shared responder, so the
 * chooser may answer after the command's lambda has returned.
 */
#include "shell/save_files.hpp"

#include "platform/platform.hpp"
#include "shell/command_names.hpp"

namespace fickel::shell {

namespace {

// Every element must be a string; an empty array gives an empty list.
Result<std::vector<std::string>> parse_extensions(const Json& list) {
    if (!list.is_array()) return fail("the extensions of a filter must be a list of texts");
    std::vector<std::string> extensions;
    for (const Json& extension : list) {
        if (!extension.is_string()) return fail("the extensions of a filter must be a list of texts");
        extensions.push_back(extension.get<std::string>());
    }
    return extensions;
}

// A missing or non-string name or missing extensions key gives the first message; the extensions
// value is then checked by parse_extensions with its own message.
Result<FileFilter> parse_filter(const Json& filter) {
    if (!filter.is_object() || !filter.contains("name") || !filter["name"].is_string() ||
        !filter.contains("extensions")) {
        return fail("a filter needs a name and a list of extensions");
    }
    auto extensions = parse_extensions(filter["extensions"]);
    if (!extensions) return fail(extensions);
    return FileFilter{filter["name"].get<std::string>(), std::move(*extensions)};
}

Error save_argument_error(std::string_view key, std::string_view reason) {
    return fail("invalid args `" + std::string(key) + "` for command `save`: " + std::string(reason));
}

}  // namespace

// Arguments that are not an object, and absent or null keys, give defaults: an empty default path
// and no filters. A bad filter's reason is prefixed with the key, e.g. "invalid args `filters` for
// command `save`: a filter needs a name and a list of extensions".
Result<SaveRequest> parse_save_request(const Json& args) {
    SaveRequest request;
    if (!args.is_object()) return request;
    if (auto path = args.find("defaultPath"); path != args.end() && !path->is_null()) {
        if (!path->is_string()) return save_argument_error("defaultPath", "expected a string");
        request.default_path = path->get<std::string>();
    }
    if (auto filters = args.find("filters"); filters != args.end() && !filters->is_null()) {
        if (!filters->is_array()) return save_argument_error("filters", "expected a list of filters");
        for (const Json& filter : *filters) {
            auto parsed = parse_filter(filter);
            if (!parsed) return save_argument_error("filters", parsed.error());
            request.filters.push_back(std::move(*parsed));
        }
    }
    return request;
}

Plugin save_dialog(SavePathChooser choose, std::shared_ptr<ChosenPaths> chosen) {
    Plugin plugin{"dialog", {}, {}};
    plugin.commands.push_back({std::string(names::save_dialog), [choose = std::move(choose), chosen](Invocation call) {
                                   auto request = parse_save_request(call.args);
                                   // A parse error rejects before any dialog is shown.
                                   if (!request) return call.responder->reject(request.error());
                                   // The answer callback holds its own copies of the responder and
                                   // the set, so it stays usable however late the chooser calls
                                   // it.
                                   choose(
                                       call.window, *request,
                                       [chosen, responder = call.responder](Result<std::optional<std::string>> answer) {
                                           if (!answer) return responder->reject(answer.error());
                                           // A cancel resolves null and records nothing.
                                           if (!*answer) return responder->resolve(nullptr);
                                           // The path is recorded before the page gets it, so a
                                           // write_text_file call made in answer to this resolve
                                           // finds it.
                                           chosen->add(**answer);
                                           responder->resolve(**answer);
                                       });
                               }});
    return plugin;
}

Plugin text_file_writing(std::shared_ptr<const ChosenPaths> chosen) {
    Plugin plugin{"fs", {}, {}};
    plugin.commands.push_back({std::string(names::write_text_file), [chosen](Invocation call) {
                                   // Checks run in order: path, contents, then membership, so a
                                   // missing path is reported even when contents are missing too.
                                   auto path = text_argument(call.args, "write_text_file", "path");
                                   if (!path) return call.responder->reject(path.error());
                                   auto contents = text_argument(call.args, "write_text_file", "contents");
                                   if (!contents) return call.responder->reject(contents.error());
                                   // Membership is exact string equality, so another spelling of
                                   // the same file is refused.
                                   if (!chosen->contains(*path)) {
                                       return call.responder->reject(
                                           "Cannot write " + *path +
                                           ": only a file chosen in the save dialog can be written");
                                   }
                                   auto written = platform::replace_file(*path, *contents);
                                   if (!written)
                                       return call.responder->reject("Cannot write " + *path + ": " + written.error());
                                   call.responder->resolve(nullptr);
                               }});
    return plugin;
}

}  // namespace fickel::shell
