/*
 * Serves the asset table to WebKit under the app's scheme. Each request's path goes to the table,
 * and the answer becomes either a 200 response with its MIME type or a failed request carrying the
 * table's error text.
 */
#include "shell/gtk/scheme.hpp"

#include <string>

#include "shell/dispatch.hpp"
#include "shell/gtk/owned.hpp"

namespace fickel::shell::gtk {

namespace {

void finish_with_error(WebKitURISchemeRequest* request, const std::string& text) {
    const Owned<GError, g_error_free> error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, text.c_str()));
    webkit_uri_scheme_request_finish_error(request, error.get());
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto* assets = static_cast<const AssetTable*>(data);
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A request without a path is served as "/".
    auto served = assets->serve(path ? path : "/");
    if (!served) return finish_with_error(request, served.error());

    const std::string mime(served->mime);
    // The content moves to the heap, and the GBytes frees it through its free function once the
    // last reference goes, so the body is not copied again.
    auto* content = new std::string(std::move(served->content));
    const Owned<GBytes, g_bytes_unref> bytes(g_bytes_new_with_free_func(
        content->data(), content->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); }, content));
    const Owned<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
    const Owned<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes.get()))));
    webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
    webkit_uri_scheme_response_set_content_type(response.get(), mime.c_str());
    // fetch() reads the type from the headers only.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", mime.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void serve_assets(WebKitWebContext* context, const AssetTable& assets) {
    // The callback takes a non-const pointer, hence the cast; the table itself is only read.
    webkit_web_context_register_uri_scheme(context, std::string(app_scheme).c_str(), on_request,
                                           const_cast<AssetTable*>(&assets), nullptr);
}

}  // namespace fickel::shell::gtk
