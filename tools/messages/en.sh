# shellcheck shell=bash disable=SC2034  # the table is for tools/say.sh
# What ./run and ./test say, in English (tools/say.sh picks this table or ja.sh). Values go
# where %s stands, in order.
declare -gA MSG=(
  [web_usage]="usage: ./run --web [--lan] [--port N]"
  [port_needs_number]="./run --web: --port needs a number, as in --port 8080"
  [port_bad]="./run --web: not a port number (1 to 65535): %s"
  [unknown_argument]="./run --web: unknown argument: %s (./run --web --help shows the arguments)"
  [publish]="To publish it, copy the folder build-web/site to any static web host."
  [install_these]="Please install these packages, then run this again: %s"
  [missing]="Some packages are missing: %s"
  [updating]="Updating the list of packages..."
  [installing]="Installing %s (about %s to download)..."
  [installing_cached]="Installing %s..."
  [configuring]="Configuring the build in %s/..."
  [building]="Building %s"
  [built]="done"
  [building_web]="Building the browser version in build-web/"
  [starting]="Starting Kaitentai."
  [failed]="Failed: %s. The tools' own output is in %s; its last lines:"
  [testing]="Running the tests of %s/:"
  [fuzzing]="Fuzzing for %s seconds..."
  [no_browser_test]="Emscripten or Chromium could not be installed: the browser tests will be skipped"
  [no_npm]="The npm packages for the browser tests could not be installed"
  [no_eslint]="ESLint could not be installed: the JavaScript lint test will be skipped"
  [no_lint]="shellcheck or npm could not be installed: the lint tests will be skipped"
  [skipped_on_ci]="Tests were skipped in the normal build on CI:"
)
