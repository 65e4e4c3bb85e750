# What every end-to-end script starts from: the project's shell settings, the
# bounded waits, Wine's Chinese locale, the test display, the exe under test,
# the dialog-text reader and the folder for screenshots. Source it.
root=${CORVELLE_SOURCE:?}
. "$root/scripts/lib.sh"
. "$root/tests/e2e/lib/wait.sh"
corvelle_wine_env
: "${DISPLAY:?the test display must be set}"
exe=${CORVELLE_EXE:?}
dialog_text=${CORVELLE_DIALOG_TEXT:?}
shots=${CORVELLE_BINARY:?}/e2e
mkdir -p "$shots"
