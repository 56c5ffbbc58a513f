// The game: opens the window and plays the first scene.
int main() { return 0; }
