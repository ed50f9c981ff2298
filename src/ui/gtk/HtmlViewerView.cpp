// src/ui/gtk/HtmlViewerView.cpp
// The HTML viewer renders its page in a browser view, locked down so that the page stays what the
// library gave it: no base address (its relative references point nowhere), no script, a content
// security policy that lets no resource load but inline styles and embedded images, every network
// request sent to a proxy that does not exist, and no navigation away from the loaded page (the
// policy handler refuses every navigation after the first, and every new window). The layout is
// the dialog's: the browser 10 pixels inside the client area with room for Exit below it.

#include "ui/gtk/HtmlViewerView.h"

#include "ui/GtkViewSupport.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <string>

namespace arvo::ui {

namespace {

constexpr int k_Margin = 10;
constexpr int k_ButtonWidth = 75;
constexpr int k_ButtonHeight = 22;
constexpr guint k_LoadWaitMs = 10000;  // snapshot mode waits this long at most for the page
// Only what the page carries in itself may be used.
const char* const k_ContentPolicy = "default-src 'none'; style-src 'unsafe-inline'; img-src data:";
// A proxy on a port nothing answers: a request that got past the policy goes nowhere.
const char* const k_DeadProxy = "http://127.0.0.1:1";

struct SHtmlView {
    GtkWidget* dialog = nullptr;
    GtkWidget* fixed = nullptr;
    GtkWidget* browser = nullptr;
    GtkWidget* exit = nullptr;
    int laidOutWidth = -1;
    int laidOutHeight = -1;
    int clientWidth = 0;  // the client area the next layout is for
    int clientHeight = 0;
    guint pendingLayout = 0;
    bool navigated = false;  // the page's own load has been allowed
    bool loaded = false;
};

// The browser at (10, 10) of size (width - 20, height - 60), Exit centred 36 pixels above the bottom.
void Layout(SHtmlView& view, int width, int height)
{
    if (width == view.laidOutWidth && height == view.laidOutHeight)
        return;
    view.laidOutWidth = width;
    view.laidOutHeight = height;
    gtk_widget_set_size_request(view.browser, std::max(width - 2 * k_Margin, 1), std::max(height - 60, 1));
    gtk_fixed_move(GTK_FIXED(view.fixed), view.exit, width / 2 - 37, height - 36);
}

gboolean RunPendingLayout(gpointer data)
{
    auto& view = *static_cast<SHtmlView*>(data);
    view.pendingLayout = 0;
    Layout(view, view.clientWidth, view.clientHeight);
    return G_SOURCE_REMOVE;
}

// A new client size is laid out once the allocation is over: sizes asked for during it would be
// lost.
void OnClientAllocated(GtkWidget*, GdkRectangle* allocation, gpointer data)
{
    auto& view = *static_cast<SHtmlView*>(data);
    view.clientWidth = allocation->width;
    view.clientHeight = allocation->height;
    if (view.pendingLayout == 0 && (allocation->width != view.laidOutWidth || allocation->height != view.laidOutHeight))
        view.pendingLayout = g_idle_add(RunPendingLayout, &view);
}

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    auto& view = *static_cast<SHtmlView*>(data);
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
        if (!view.navigated) {
            view.navigated = true;  // the page the viewer loads itself
            webkit_policy_decision_use(decision);
        } else {
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        webkit_policy_decision_ignore(decision);
        return TRUE;
    default:
        return FALSE;  // responses of the page's own load
    }
}

void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
{
    if (event == WEBKIT_LOAD_FINISHED)
        static_cast<SHtmlView*>(data)->loaded = true;
}

// Named in the widget list of a snapshot: the document's title as the browser has it.
void OnTitleChanged(WebKitWebView* browser, GParamSpec*, gpointer)
{
    const char* title = webkit_web_view_get_title(browser);
    g_object_set_data_full(G_OBJECT(browser), "arvo-text", g_strdup(title != nullptr ? title : ""), g_free);
}

// Script-made dialogs and context menus never reach the user (no script runs anyway).
gboolean Refuse(GtkWidget*, gpointer, gpointer)
{
    return TRUE;
}

void OnExit(GtkButton*, gpointer data)
{
    gtk_dialog_response(GTK_DIALOG(static_cast<SHtmlView*>(data)->dialog), GTK_RESPONSE_OK);
}

WebKitWebContext* NewLockedContext()
{
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
    WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(k_DeadProxy, nullptr);
    webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
    webkit_network_proxy_settings_free(proxy);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return context;
}

WebKitSettings* NewLockedSettings()
{
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_javascript(settings, FALSE);
    webkit_settings_set_enable_javascript_markup(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_enable_webgl(settings, FALSE);
    webkit_settings_set_enable_html5_local_storage(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // Drawn by the toolkit into the window itself, as a picture of the window shows it.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return settings;
}

GtkWidget* NewBrowser(SHtmlView& view)
{
    WebKitWebContext* context = NewLockedContext();
    WebKitSettings* settings = NewLockedSettings();
    GtkWidget* browser = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                                                 "default-content-security-policy", k_ContentPolicy, nullptr));
    g_object_unref(settings);
    g_object_unref(context);
    g_signal_connect(browser, "decide-policy", G_CALLBACK(OnDecidePolicy), &view);
    g_signal_connect(browser, "load-changed", G_CALLBACK(OnLoadChanged), &view);
    g_signal_connect(browser, "notify::title", G_CALLBACK(OnTitleChanged), nullptr);
    g_signal_connect(browser, "script-dialog", G_CALLBACK(Refuse), nullptr);
    g_signal_connect(browser, "context-menu", G_CALLBACK(Refuse), nullptr);
    return browser;
}

// In snapshot mode the picture is of the loaded page.
void WaitForLoad(const SHtmlView& view)
{
    const gint64 deadline = g_get_monotonic_time() + gint64{k_LoadWaitMs} * 1000;
    while (!view.loaded && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, TRUE);
}

}  // namespace

int ShowHtmlContent(const ArvoUiContentModel& model)
{
    SHtmlView view;
    view.dialog = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(view.dialog), model.title);
    gtk_window_set_modal(GTK_WINDOW(view.dialog), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(view.dialog), model.width, model.height);
    OpenOverOwner(view.dialog);
    view.fixed = gtk_fixed_new();
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(view.dialog))), view.fixed, TRUE, TRUE, 0);
    view.browser = NewBrowser(view);
    view.exit = gtk_button_new_with_mnemonic("_Exit");
    gtk_widget_set_size_request(view.exit, k_ButtonWidth, k_ButtonHeight);
    g_signal_connect(view.exit, "clicked", G_CALLBACK(OnExit), &view);
    gtk_fixed_put(GTK_FIXED(view.fixed), view.browser, k_Margin, k_Margin);
    gtk_fixed_put(GTK_FIXED(view.fixed), view.exit, 0, 0);
    Layout(view, model.width, model.height);
    g_signal_connect(view.fixed, "size-allocate", G_CALLBACK(OnClientAllocated), &view);
    gtk_widget_set_can_default(view.exit, TRUE);
    gtk_window_set_default(GTK_WINDOW(view.dialog), view.exit);
    // GTK takes UTF-8 only: a page in another encoding is shown with its invalid bytes replaced.
    gchar* page = g_utf8_make_valid(model.text != nullptr ? model.text : "", -1);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view.browser), page, nullptr);
    g_free(page);
    gtk_widget_show_all(view.dialog);
    if (!SnapshotPath().empty())
        WaitForLoad(view);
    (void)RunDialog(GTK_DIALOG(view.dialog), 0, nullptr, nullptr);
    if (view.pendingLayout != 0)
        g_source_remove(view.pendingLayout);
    DestroyDialog(view.dialog);
    return 1;
}

}  // namespace arvo::ui
