#pragma once

#include <string>

// Opens the editor as the desktop's trial scene ("editor" for the standard edition, "editor-bimlet" for the
// character edition) on a project of its own, kept in the store between runs, so a person can build a program and
// run it on the simulated robots. Leaving the editor saves and ends the run, as there is no project list to go to.
class EditorSceneLauncher {
public:
    // Runs the named editor as launch would lay it out; false for a name it does not know.
    static bool runNamed(const std::string& name);
    // The run is ending: the editor on screen saves as leaving it would.
    static void keepShownEditor();
};
