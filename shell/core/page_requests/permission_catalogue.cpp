#include "core/page_requests/permission_catalogue.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "core/page_requests/request_name.hpp"

namespace shell {
namespace {

// in_default: whether the group's default set names the operation's allow-permission.
struct OperationSpec {
  std::string_view name;
  bool in_default;
};

struct GroupSpec {
  std::string_view name;
  std::string_view description;
  std::span<const OperationSpec> operations;
};

constexpr std::array application_operations{
    OperationSpec{"get_name", true},
    OperationSpec{"get_version", true},
    OperationSpec{"get_identifier", true},
    OperationSpec{"get_shell_version", true},
    OperationSpec{"get_packaging_type", true},
    OperationSpec{"show", false},
    OperationSpec{"hide", false},
    OperationSpec{"exit", false},
    OperationSpec{"get_default_window_icon", true},
    OperationSpec{"list_data_stores", false},
    OperationSpec{"remove_data_store", false},
    OperationSpec{"list_profiles", false},
    OperationSpec{"remove_profile", false},
    OperationSpec{"set_theme", false},
    OperationSpec{"set_dock_visibility", false},
    OperationSpec{"supports_multiple_windows", true},
    OperationSpec{"register_listener", false},
    OperationSpec{"remove_listener", false},
};

constexpr std::array events_operations{
    OperationSpec{"emit", true},
    OperationSpec{"emit_to", true},
    OperationSpec{"listen", true},
    OperationSpec{"unlisten", true},
};

constexpr std::array images_operations{
    OperationSpec{"new_from_rgba", true}, OperationSpec{"from_bytes", true},
    OperationSpec{"from_path", false},    OperationSpec{"rgba", true},
    OperationSpec{"size", true},
};

constexpr std::array menus_operations{
    OperationSpec{"new_menu", true},
    OperationSpec{"new_submenu", true},
    OperationSpec{"new_item", true},
    OperationSpec{"new_check_item", true},
    OperationSpec{"new_icon_item", true},
    OperationSpec{"new_separator", true},
    OperationSpec{"new_predefined_item", true},
    OperationSpec{"append", true},
    OperationSpec{"insert", true},
    OperationSpec{"remove", true},
    OperationSpec{"items", true},
    OperationSpec{"text", true},
    OperationSpec{"set_text", true},
    OperationSpec{"is_enabled", true},
    OperationSpec{"set_enabled", true},
    OperationSpec{"is_checked", true},
    OperationSpec{"set_checked", true},
    OperationSpec{"set_accelerator", true},
    OperationSpec{"set_icon", true},
    OperationSpec{"set_as_app_menu", false},
    OperationSpec{"set_as_window_menu", false},
    OperationSpec{"popup", false},
};

constexpr std::array paths_operations{
    OperationSpec{"resolve_directory", false},
    OperationSpec{"resolve_resource", false},
    OperationSpec{"join", true},
    OperationSpec{"normalize", true},
    OperationSpec{"resolve", true},
    OperationSpec{"dirname", true},
    OperationSpec{"basename", true},
    OperationSpec{"extname", true},
    OperationSpec{"is_absolute", true},
};

constexpr std::array resources_operations{
    OperationSpec{"close", true},
};

constexpr std::array tray_operations{
    OperationSpec{"new", false},
    OperationSpec{"get_by_id", true},
    OperationSpec{"remove_by_id", false},
    OperationSpec{"set_icon", false},
    OperationSpec{"set_icon_from_bytes", false},
    OperationSpec{"set_icon_as_template", false},
    OperationSpec{"set_menu", false},
    OperationSpec{"set_show_menu_on_left_click", false},
    OperationSpec{"set_tooltip", false},
    OperationSpec{"set_title", false},
    OperationSpec{"set_visible", false},
    OperationSpec{"set_temp_dir_path", false},
    OperationSpec{"is_visible", true},
    OperationSpec{"tooltip", true},
    OperationSpec{"title", true},
    OperationSpec{"rect", true},
};

constexpr std::array web_views_operations{
    OperationSpec{"create", false},
    OperationSpec{"create_window_with_web_view", false},
    OperationSpec{"list", true},
    OperationSpec{"position", true},
    OperationSpec{"size", true},
    OperationSpec{"set_position", false},
    OperationSpec{"set_size", false},
    OperationSpec{"set_focus", false},
    OperationSpec{"set_zoom", false},
    OperationSpec{"show", false},
    OperationSpec{"hide", false},
    OperationSpec{"print", false},
    OperationSpec{"reparent", false},
    OperationSpec{"close", false},
    OperationSpec{"set_auto_resize", false},
    OperationSpec{"set_background_color", false},
    OperationSpec{"clear_browsing_data", false},
    OperationSpec{"toggle_devtools", false},
};

// Reading a property is in the default set; changing one is not.
constexpr std::array windows_operations{
    // position and size
    OperationSpec{"scale_factor", true},
    OperationSpec{"inner_position", true},
    OperationSpec{"outer_position", true},
    OperationSpec{"inner_size", true},
    OperationSpec{"outer_size", true},
    OperationSpec{"size_constraints", true},
    // state
    OperationSpec{"is_fullscreen", true},
    OperationSpec{"is_minimized", true},
    OperationSpec{"is_maximized", true},
    OperationSpec{"is_focused", true},
    OperationSpec{"is_focusable", true},
    OperationSpec{"is_decorated", true},
    OperationSpec{"is_resizable", true},
    OperationSpec{"is_maximizable", true},
    OperationSpec{"is_minimizable", true},
    OperationSpec{"is_closable", true},
    OperationSpec{"is_visible", true},
    OperationSpec{"is_enabled", true},
    OperationSpec{"is_always_on_top", true},
    OperationSpec{"is_visible_on_all_workspaces", true},
    OperationSpec{"is_skip_taskbar", true},
    // monitor, theme, title and the rest
    OperationSpec{"current_monitor", true},
    OperationSpec{"primary_monitor", true},
    OperationSpec{"monitor_from_point", true},
    OperationSpec{"available_monitors", true},
    OperationSpec{"cursor_position", true},
    OperationSpec{"theme", true},
    OperationSpec{"title", true},
    OperationSpec{"title_bar_style", true},
    OperationSpec{"list_windows", true},
    // changing the title, sizes and size limits, position
    OperationSpec{"set_title", false},
    OperationSpec{"set_size", false},
    OperationSpec{"set_min_size", false},
    OperationSpec{"set_max_size", false},
    OperationSpec{"set_size_constraints", false},
    OperationSpec{"set_position", false},
    OperationSpec{"center", false},
    // changing the state
    OperationSpec{"set_enabled", false},
    OperationSpec{"set_resizable", false},
    OperationSpec{"set_maximizable", false},
    OperationSpec{"set_minimizable", false},
    OperationSpec{"set_closable", false},
    OperationSpec{"maximize", false},
    OperationSpec{"unmaximize", false},
    OperationSpec{"toggle_maximize", false},
    OperationSpec{"minimize", false},
    OperationSpec{"unminimize", false},
    OperationSpec{"show", false},
    OperationSpec{"hide", false},
    OperationSpec{"set_fullscreen", false},
    OperationSpec{"set_simple_fullscreen", false},
    OperationSpec{"set_always_on_top", false},
    OperationSpec{"set_always_on_bottom", false},
    OperationSpec{"set_visible_on_all_workspaces", false},
    OperationSpec{"set_content_protected", false},
    // decorations, focus, cursor, effects, icons, progress bar, taskbar
    OperationSpec{"set_decorations", false},
    OperationSpec{"set_shadow", false},
    OperationSpec{"set_title_bar_style", false},
    OperationSpec{"set_theme", false},
    OperationSpec{"set_background_color", false},
    OperationSpec{"set_focus", false},
    OperationSpec{"set_focusable", false},
    OperationSpec{"request_user_attention", false},
    OperationSpec{"set_cursor_grab", false},
    OperationSpec{"set_cursor_visible", false},
    OperationSpec{"set_cursor_icon", false},
    OperationSpec{"set_cursor_position", false},
    OperationSpec{"set_ignore_cursor_events", false},
    OperationSpec{"set_effects", false},
    OperationSpec{"set_icon", false},
    OperationSpec{"set_overlay_icon", false},
    OperationSpec{"set_badge_count", false},
    OperationSpec{"set_badge_label", false},
    OperationSpec{"set_progress_bar", false},
    OperationSpec{"set_skip_taskbar", false},
    // dragging, closing
    OperationSpec{"start_dragging", false},
    OperationSpec{"start_resize_dragging", false},
    OperationSpec{"close", false},
    OperationSpec{"destroy", false},
};

static_assert(application_operations.size() == 18);
static_assert(events_operations.size() == 4);
static_assert(images_operations.size() == 5);
static_assert(menus_operations.size() == 22);
static_assert(paths_operations.size() == 9);
static_assert(resources_operations.size() == 1);
static_assert(tray_operations.size() == 16);
static_assert(web_views_operations.size() == 18);
static_assert(windows_operations.size() == 79);

constexpr std::array group_specs{
    GroupSpec{"application",
              "read the application's name, version and identifier, the shell's version and the "
              "packaging type; show, hide or end the application; read the default window icon; "
              "list and remove the web engine's data stores and profiles; set the application "
              "theme and the dock icon's visibility; ask whether several windows are supported; "
              "register and remove listeners for application events",
              application_operations},
    GroupSpec{"events",
              "send events to the host and to other pages, listen to events and stop listening",
              events_operations},
    GroupSpec{"images", "create images from bytes or from files and read their pixels and size",
              images_operations},
    GroupSpec{"menus",
              "create menus and menu items, change their text, state, accelerators and icons, "
              "attach menus to the application or a window, show pop-up menus",
              menus_operations},
    GroupSpec{"paths",
              "resolve the application's and the user's directories and the location of programs "
              "shipped beside the program, and join, normalise and take apart paths",
              paths_operations},
    GroupSpec{"resources", "release host-side objects that a page holds", resources_operations},
    GroupSpec{"tray",
              "create, find and remove tray icons and change their icon, menu, tooltip, title and "
              "visibility",
              tray_operations},
    GroupSpec{"web_views",
              "create web views and windows with web views, list them, move, resize, focus, zoom, "
              "show, hide, print, move to another window and close them, let them follow the "
              "window's size, set their background colour, clear browsing data, toggle the "
              "developer tools",
              web_views_operations},
    GroupSpec{"windows",
              "read every property of a window (position, size, state, monitor, theme, title) and "
              "change every one of them (title, size limits, position, state, decorations, focus, "
              "cursor, effects, icons, progress bar, taskbar presence), start window dragging, "
              "close or destroy windows",
              windows_operations},
};

std::string permission_id(std::string_view group, std::string_view kind,
                          std::string_view operation) {
  std::string id{group};
  id += ':';
  id += kind;
  id += operation;
  return id;
}

std::string default_set_id(std::string_view group) {
  std::string id{group};
  id += ":default";
  return id;
}

PermissionGroup build_group(const GroupSpec& spec) {
  PermissionGroup group;
  group.name = spec.name;
  group.description = spec.description;
  group.default_set.id = default_set_id(spec.name);
  for (const OperationSpec& operation : spec.operations) {
    std::string request = group_request_name(spec.name, operation.name);
    group.permissions.push_back(
        {permission_id(spec.name, "allow_", operation.name), request, PermissionEffect::allow});
    group.permissions.push_back(
        {permission_id(spec.name, "deny_", operation.name), request, PermissionEffect::deny});
    if (operation.in_default) {
      group.default_set.members.push_back(group.permissions[group.permissions.size() - 2].id);
    }
    group.operations.push_back(std::move(request));
  }
  return group;
}

}  // namespace

const PermissionGroup* PermissionCatalogue::find_group(std::string_view name) const {
  auto found = std::ranges::find(groups, name, &PermissionGroup::name);
  return found == groups.end() ? nullptr : &*found;
}

bool PermissionCatalogue::has_operation(std::string_view request_name) const {
  return std::ranges::any_of(groups, [&](const PermissionGroup& group) {
    return std::ranges::find(group.operations, request_name) != group.operations.end();
  });
}

const Permission* PermissionCatalogue::find_permission(std::string_view id) const {
  for (const PermissionGroup& group : groups) {
    auto found = std::ranges::find(group.permissions, id, &Permission::id);
    if (found != group.permissions.end()) {
      return &*found;
    }
  }
  return nullptr;
}

PermissionCatalogue permission_catalogue() {
  PermissionCatalogue catalogue;
  PermissionGroup root;
  root.name = root_permission_group;
  root.description = "the default sets of every operation group";
  root.default_set.id = default_set_id(root_permission_group);
  for (const GroupSpec& spec : group_specs) {
    catalogue.groups.push_back(build_group(spec));
    root.default_set.members.push_back(catalogue.groups.back().default_set.id);
  }
  catalogue.groups.push_back(std::move(root));
  return catalogue;
}

}  // namespace shell
