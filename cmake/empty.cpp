// Placeholder translation unit for a folder that holds no code yet.
